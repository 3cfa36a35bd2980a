#pragma once
// The scenario properties dialog "Свойства сценария" of the online catalog, editable for
// publishing and replacing, read-only for viewing; and the ratings window "Оценки пользователей".
#include <QDialog>
#include <memory>

#include "app/uihost.h"

class QLineEdit;

namespace Ui {
class ScriptPropertiesDialog;
}

namespace kavrin::gui {

class ScriptPropertiesDialog : public QDialog {
  Q_OBJECT
 public:
  ScriptPropertiesDialog(QWidget* parent, const TScriptData& data, bool editable,
                         UiHost::TScriptDialogCheck validate);
  ~ScriptPropertiesDialog() override;
  TScriptData Fields() const;
  void accept() override;
  QLineEdit* TitleField() const;
  QLineEdit* AuthorField() const;

 private:
  TScriptData data_;
  UiHost::TScriptDialogCheck validate_;
  std::unique_ptr<Ui::ScriptPropertiesDialog> ui_;
};

bool EditScriptPropertiesDialog(QWidget* parent, TScriptData& data, bool editable,
                                const UiHost::TScriptDialogCheck& validate);

class ScriptRatesWindow : public QDialog {
  Q_OBJECT
 public:
  ScriptRatesWindow(QWidget* parent, const std::vector<TScriptRate>& rates);
};

}  // namespace kavrin::gui
