#pragma once
// "Автор публикации": the name and e-mail address a first publication needs. OK accepts only
// what the core's identity check accepts; a refusal shows its message on its field.
#include <QDialog>
#include <memory>

#include "core/netconfig.h"

namespace Ui {
class UserIdentityDialog;
}

namespace kavrin::gui {

class UserIdentityDialog : public QDialog {
  Q_OBJECT
 public:
  UserIdentityDialog(QWidget* parent, const TUserIdentity& identity);
  ~UserIdentityDialog() override;
  TUserIdentity Identity() const;
  void accept() override;

 private:
  std::unique_ptr<Ui::UserIdentityDialog> ui_;
};

bool EditUserIdentityDialog(QWidget* parent, TUserIdentity& identity);

}  // namespace kavrin::gui
