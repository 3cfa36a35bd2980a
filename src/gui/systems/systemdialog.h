#pragma once
// The system dialog "Система", editable for the user's own systems and read-only for the others.
// The combinations text is normalised when the focus leaves it; OK accepts only what the core's
// validation accepts, showing a refusal, focusing its field and keeping the dialog open.
#include <QDialog>
#include <functional>
#include <memory>
#include <string>

#include "systems/systemcatalog.h"

class QPlainTextEdit;

namespace Ui {
class SystemDialog;
}

namespace kavrin::gui {

class SystemDialog : public QDialog {
  Q_OBJECT
 public:
  // `openUrl` opens the link in the user's browser; it is given only links SystemLinkOpenable
  // takes.
  SystemDialog(QWidget* parent, const TSystemDialogFields& fields, bool editable,
               std::function<void(const std::string&)> openUrl);
  ~SystemDialog() override;
  TSystemDialogFields Fields() const;
  void accept() override;
  QPlainTextEdit* CombsEdit() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetFields(const TSystemDialogFields& fields);
  // The open button only for a link that may be opened; other text stays text.
  void ShowLinkState();
  // False after showing the error of a word that is no integer.
  bool Normalise();
  // The menu of the combinations text: clipboard, select all, a text file in and out.
  void ShowCombsMenu(const QPoint& pos);
  void LoadCombs();
  void SaveCombs();

  bool editable_;
  std::function<void(const std::string&)> openUrl_;
  std::unique_ptr<Ui::SystemDialog> ui_;
};

// Runs the dialog; true with `fields` replaced by what OK accepted. A read-only dialog gives
// false.
bool EditSystemDialog(QWidget* parent, TSystemDialogFields& fields, bool editable,
                      std::function<void(const std::string&)> openUrl);

}  // namespace kavrin::gui
