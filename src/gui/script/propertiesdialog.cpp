/*
 * Provides the scenario properties dialog of the online catalog and a window listing users'
 * ratings. The properties dialog loads title, author, language, scope, visibility and description
 * from a TScriptData. It either allows editing, with the caller's check run on OK, or shows
 * everything read-only with a single close button. Fields copies the stored data and replaces the
 * shown values. EditScriptPropertiesDialog writes back only when the dialog was editable and
 * accepted. The ratings window is built in code as a read-only table with one row per rate and a
 * close button.
 */
#include "gui/script/propertiesdialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPalette>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/appidentity.h"
#include "gui/common/messageboxes.h"
#include "gui/common/modal.h"
#include "gui/common/qttext.h"
#include "online/languages.h"
#include "ui_propertiesdialog.h"

namespace kavrin::gui {

ScriptPropertiesDialog::ScriptPropertiesDialog(QWidget* parent, const TScriptData& data, bool editable,
                                               UiHost::TScriptDialogCheck validate)
    : QDialog(parent), data_(data), validate_(std::move(validate)),
      ui_(std::make_unique<Ui::ScriptPropertiesDialog>()) {
  ui_->setupUi(this);
  setWindowTitle(ToQ(ScriptPropertiesCaption));
  ui_->edTitle->setMaxLength(ScriptTitleMaxLength);
  ui_->edTitle->setText(ToQ(data.Title));
  ui_->edAuthor->setMaxLength(ScriptTitleMaxLength);
  ui_->edAuthor->setText(ToQ(data.Author));
  for (const TLanguage& language : InterfaceLanguages()) ui_->cbLanguage->addItem(ToQ(language.Name), language.Id);
  const int language = ui_->cbLanguage->findData(data.LanguageId);
  // An unknown language id falls back to the Russian entry; if that entry is absent as well,
  // findData returns -1 and no language is selected.
  ui_->cbLanguage->setCurrentIndex(language >= 0 ? language : ui_->cbLanguage->findData(RussianLanguageId));
  ui_->rbOnlyHere->setText(ToQ(ScriptOnlyHereChoice(ProgramFileName)));
  ui_->rbAnyApp->setText(ToQ(ScriptAnyAppChoice));
  (data.Universal ? ui_->rbAnyApp : ui_->rbOnlyHere)->setChecked(true);
  (data.Public ? ui_->rbEveryone : ui_->rbOnlyMe)->setChecked(true);
  ui_->edDescription->setPlainText(ToQ(data.Description));

  QPushButton* ok = ui_->buttons->button(QDialogButtonBox::Ok);
  ok->setToolTip(QStringLiteral("Отправить сценарий на сервер"));
  ui_->buttons->button(QDialogButtonBox::Cancel)->setToolTip(QStringLiteral("Закрыть окно"));
  connect(ui_->buttons, &QDialogButtonBox::accepted, this, &ScriptPropertiesDialog::accept);
  connect(ui_->buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  if (!editable) {
    // Read-only text fields keep the look of input fields unless told otherwise: they take the
    // window's background, and the one button closes the window.
    QPalette readOnly = palette();
    // Base is the colour painted behind editable text, so giving it the Window colour makes the
    // fields look like labels.
    readOnly.setColor(QPalette::Base, readOnly.color(QPalette::Window));
    for (QLineEdit* field : {ui_->edTitle, ui_->edAuthor}) {
      field->setReadOnly(true);
      field->setPalette(readOnly);
    }
    ui_->edDescription->setReadOnly(true);
    ui_->edDescription->setPalette(readOnly);
    // With OK hidden, Cancel is the only button, so it is renamed to a plain close.
    ui_->buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Закрыть"));
    // Combo boxes and radio buttons have no read-only mode, so they are disabled instead.
    for (QWidget* field : std::initializer_list<QWidget*>{ui_->cbLanguage, ui_->rbOnlyHere, ui_->rbAnyApp,
                                                          ui_->rbEveryone, ui_->rbOnlyMe})
      field->setEnabled(false);
    // Hiding OK means accept and its check cannot be reached while viewing.
    ok->hide();
  }
}

ScriptPropertiesDialog::~ScriptPropertiesDialog() = default;

QLineEdit* ScriptPropertiesDialog::TitleField() const { return ui_->edTitle; }
QLineEdit* ScriptPropertiesDialog::AuthorField() const { return ui_->edAuthor; }

TScriptData ScriptPropertiesDialog::Fields() const {
  TScriptData data = data_;
  data.Title = FromQ(ui_->edTitle->text());
  data.Author = FromQ(ui_->edAuthor->text());
  // The language is read from the item data, not the index; with no selected row the QVariant is
  // invalid and toInt yields 0.
  data.LanguageId = ui_->cbLanguage->currentData().toInt();
  data.Universal = ui_->rbAnyApp->isChecked();
  data.Public = ui_->rbEveryone->isChecked();
  data.Description = FromQ(ui_->edDescription->toPlainText());
  return data;
}

void ScriptPropertiesDialog::accept() {
  if (validate_) {
    // A result that converts to false means the fields passed. Otherwise the author field gets the
    // focus for Author, and the title field for any other field.
    if (const auto error = validate_(Fields())) {
      ShowErrorBox(this, error->Message);
      (error->Field == TScriptDialogField::Author ? ui_->edAuthor : ui_->edTitle)->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
  QDialog::accept();
}

bool EditScriptPropertiesDialog(QWidget* parent, TScriptData& data, bool editable,
                                const UiHost::TScriptDialogCheck& validate) {
  ScriptPropertiesDialog dialog(parent, data, editable, validate);
  // Also returns false for a read-only dialog, so viewing never writes back to the caller's data.
  if (RunModal(dialog) != QDialog::Accepted || !editable) return false;
  data = dialog.Fields();
  return true;
}

ScriptRatesWindow::ScriptRatesWindow(QWidget* parent, const std::vector<TScriptRate>& rates) : QDialog(parent) {
  setObjectName(QStringLiteral("scriptRatesWindow"));
  setWindowTitle(ToQ(ScriptRatesCaption));
  // The row count is set up front so that setItem can fill every cell by index.
  auto* list = new QTableWidget(static_cast<int>(rates.size()), ScriptRatesColumnCount, this);
  list->setObjectName(QStringLiteral("lvRates"));
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->verticalHeader()->hide();
  list->horizontalHeader()->setStretchLastSection(true);
  QStringList headers;
  for (const char* header : ScriptRatesColumnHeaders) headers << ToQ(header);
  list->setHorizontalHeaderLabels(headers);
  for (int row = 0; row < static_cast<int>(rates.size()); ++row) {
    const TScriptRate& rate = rates[row];
    // These are pointers into the rate in column order, so no string is copied before ToQ.
    const std::array<const std::string*, ScriptRatesColumnCount> cells = {
        &rate.Name, &rate.Rate, &rate.Created, &rate.AppName, &rate.AppVersion, &rate.Notes};
    for (int column = 0; column < ScriptRatesColumnCount; ++column)
      list->setItem(row, column, new QTableWidgetItem(ToQ(*cells[column])));
  }
  list->resizeColumnsToContents();
  auto* close = new QPushButton(QStringLiteral("Закрыть"), this);
  close->setObjectName(QStringLiteral("btClose"));
  // The close button accepts the dialog.
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list, 1);
  layout->addLayout(buttons);
  // A fixed starting size, since the layout alone would size the window to the table's hint.
  resize(640, 360);
}

}  // namespace kavrin::gui
