#pragma once
// "Параметры proxy-сервера": no proxy, automatic search or a manual server. OK accepts only
// what the core's proxy rule accepts; a refusal shows its message and keeps the dialog open.
#include <QDialog>
#include <memory>

#include "core/proxylist.h"

namespace Ui {
class ProxyDialog;
}

namespace kavrin::gui {

class ProxyDialog : public QDialog {
  Q_OBJECT
 public:
  ProxyDialog(QWidget* parent, const TProxyDialogFields& fields);
  ~ProxyDialog() override;
  TProxyDialogFields Fields() const;
  void accept() override;

 private:
  void ChoiceChanged();

  std::unique_ptr<Ui::ProxyDialog> ui_;
};

bool EditProxyDialog(QWidget* parent, TProxyDialogFields& fields);

}  // namespace kavrin::gui
