#include "gui/systems/systemdialog.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/cp1251.h"
#include "core/fileio.h"
#include "core/format.h"
#include "core/inputbounds.h"
#include "gui/common/filedialogs.h"
#include "gui/common/messageboxes.h"
#include "gui/common/modal.h"
#include "gui/common/qttext.h"
#include "ui_systemdialog.h"

namespace kavrin::gui {
namespace {

constexpr char TextFileFilter[] = "Текстовые файлы (*.txt)|*.txt|Все файлы (*.*)|*.*";

}  // namespace

SystemDialog::SystemDialog(QWidget* parent, const TSystemDialogFields& fields, bool editable,
                           std::function<void(const std::string&)> openUrl)
    : QDialog(parent), editable_(editable), openUrl_(std::move(openUrl)), ui_(std::make_unique<Ui::SystemDialog>()) {
  ui_->setupUi(this);
  setWindowTitle(ToQ(SystemDialogCaption));
  ui_->edDescription->setMaximumHeight(ui_->edDescription->fontMetrics().height() * 5);
  // The times are shown whole.
  const int fieldWidth = ui_->edCreated->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00 00:00:00")) + 16;
  for (QLineEdit* edit : {ui_->edCreated, ui_->edCombinations, ui_->edNums, ui_->edLength, ui_->edBlock,
                          ui_->edDownloads, ui_->edLastDownload})
    edit->setFixedWidth(fieldWidth);
  for (QLineEdit* edit : {ui_->edTitle, ui_->edAuthor, ui_->edUrl, ui_->edNums, ui_->edBlock})
    edit->setReadOnly(!editable);
  ui_->edDescription->setReadOnly(!editable);
  ui_->edCombs->setReadOnly(!editable);
  ui_->edNums->installEventFilter(this);
  ui_->edBlock->installEventFilter(this);
  ui_->edCombs->installEventFilter(this);
  SetFields(fields);

  connect(ui_->edUrl, &QLineEdit::textChanged, this, &SystemDialog::ShowLinkState);
  ShowLinkState();
  connect(ui_->btOpenUrl, &QPushButton::clicked, this, [this] {
    const std::string url = FromQ(ui_->edUrl->text().trimmed());
    if (openUrl_ && SystemLinkOpenable(url)) openUrl_(url);
  });
  connect(ui_->edCombs, &QPlainTextEdit::customContextMenuRequested, this, &SystemDialog::ShowCombsMenu);
  // The menu is modal, so the text an action takes is the one the menu was opened over.
  connect(ui_->actCopy, &QAction::triggered, this,
          [this] { QApplication::clipboard()->setText(ui_->edCombs->toPlainText()); });
  connect(ui_->actPaste, &QAction::triggered, this, [this] {
    ui_->edCombs->setPlainText(QApplication::clipboard()->text());
    Normalise();
  });
  connect(ui_->actSelectAll, &QAction::triggered, ui_->edCombs, &QPlainTextEdit::selectAll);
  connect(ui_->actLoad, &QAction::triggered, this, &SystemDialog::LoadCombs);
  connect(ui_->actSave, &QAction::triggered, this, &SystemDialog::SaveCombs);

  // Read-only, only "Закрыть окно" remains.
  if (editable) ui_->buttons->addButton(QDialogButtonBox::Ok);
  ui_->buttons->addButton(QStringLiteral("Закрыть окно"), QDialogButtonBox::RejectRole);
  connect(ui_->buttons, &QDialogButtonBox::accepted, this, &SystemDialog::accept);
  connect(ui_->buttons, &QDialogButtonBox::rejected, this, &SystemDialog::reject);
}

SystemDialog::~SystemDialog() = default;

void SystemDialog::ShowLinkState() {
  const bool openable = SystemLinkOpenable(FromQ(ui_->edUrl->text().trimmed()));
  ui_->btOpenUrl->setEnabled(openable);
  ui_->btOpenUrl->setToolTip(openable || ui_->edUrl->text().trimmed().isEmpty() ? QString()
                                                                                : ToQ(SystemLinkTextOnlyHint));
}

QPlainTextEdit* SystemDialog::CombsEdit() const { return ui_->edCombs; }

void SystemDialog::SetFields(const TSystemDialogFields& fields) {
  ui_->edTitle->setText(ToQ(fields.Title));
  ui_->edDescription->setPlainText(ToQ(fields.Description));
  ui_->edAuthor->setText(ToQ(fields.Author));
  ui_->edUrl->setText(ToQ(fields.Url));
  ui_->edCombs->setPlainText(ToQ(fields.CombsText));
  ui_->edCreated->setText(ToQ(fields.CreatedText));
  ui_->edCombinations->setText(ToQ(fields.CombinationsText));
  ui_->edNums->setText(ToQ(fields.NumsText));
  ui_->edLength->setText(QStringLiteral("5"));
  ui_->edBlock->setText(ToQ(fields.BlockText));
  ui_->edDownloads->setText(ToQ(fields.DownloadsText));
  ui_->edLastDownload->setText(ToQ(fields.LastDownloadText));
}

TSystemDialogFields SystemDialog::Fields() const {
  TSystemDialogFields fields;
  fields.Title = FromQ(ui_->edTitle->text());
  fields.Description = FromQ(ui_->edDescription->toPlainText());
  fields.Author = FromQ(ui_->edAuthor->text());
  fields.Url = FromQ(ui_->edUrl->text());
  fields.CombsText = FromQ(ui_->edCombs->toPlainText());
  fields.CreatedText = FromQ(ui_->edCreated->text());
  fields.CombinationsText = FromQ(ui_->edCombinations->text());
  fields.NumsText = FromQ(ui_->edNums->text());
  fields.BlockText = FromQ(ui_->edBlock->text());
  fields.DownloadsText = FromQ(ui_->edDownloads->text());
  fields.LastDownloadText = FromQ(ui_->edLastDownload->text());
  return fields;
}

bool SystemDialog::Normalise() {
  TSystemDialogFields fields = Fields();
  try {
    NormaliseSystemCombs(fields);
  } catch (const std::exception& e) {
    ShowErrorBox(this, e.what());
    return false;
  }
  ui_->edCombs->setPlainText(ToQ(fields.CombsText));
  ui_->edNums->setText(ToQ(fields.NumsText));
  ui_->edCombinations->setText(ToQ(fields.CombinationsText));
  return true;
}

bool SystemDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && (watched == ui_->edNums || watched == ui_->edBlock) && editable_) {
    // Digits only: any other typed character is refused with a beep; editing keys stay.
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    if (!text.isEmpty() && text.at(0).isPrint() && !text.at(0).isDigit()) {
      QApplication::beep();
      return true;
    }
  }
  if (event->type() == QEvent::FocusOut && watched == ui_->edCombs && editable_) {
    const auto* focus = static_cast<QFocusEvent*>(event);
    // The context menu takes the focus for a moment; the text is not left then.
    if (focus->reason() != Qt::PopupFocusReason) Normalise();
  }
  return QDialog::eventFilter(watched, event);
}

void SystemDialog::ShowCombsMenu(const QPoint& pos) {
  const bool any = !ui_->edCombs->toPlainText().isEmpty();
  ui_->actCopy->setEnabled(ui_->edCombs->textCursor().hasSelection());
  ui_->actPaste->setEnabled(editable_ && !QApplication::clipboard()->text().isEmpty());
  ui_->actSelectAll->setEnabled(any);
  ui_->actLoad->setEnabled(editable_);
  ui_->actSave->setEnabled(any);
  QMenu menu(this);
  menu.addActions({ui_->actCopy, ui_->actPaste, ui_->actSelectAll});
  menu.addSeparator();
  menu.addActions({ui_->actLoad, ui_->actSave});
  menu.exec(ui_->edCombs->viewport()->mapToGlobal(pos));
}

void SystemDialog::LoadCombs() {
  std::string path;
  if (!ChooseOpenFileDialog(this, TextFileFilter, "txt", path)) return;
  try {
    ui_->edCombs->setPlainText(ToQ(Cp1251ToUtf8(ReadBoundedFile(path, SystemFileBounds))));
  } catch (const std::exception& e) {
    ShowErrorBox(this, Format("Ошибка чтения файла!\r\r%s", {e.what()}));
    return;
  }
  Normalise();
}

void SystemDialog::SaveCombs() {
  // Taken as the menu found it: the file chooser takes the focus, and leaving the text normalises it.
  QString lines = ui_->edCombs->toPlainText();
  std::string path;
  if (!ChooseSaveFileDialog(this, TextFileFilter, "txt", path)) return;
  lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  try {
    WriteFileAtomic(path, Utf8ToCp1251(FromQ(lines)));
  } catch (const std::exception& e) {
    ShowErrorBox(this, Format("Ошибка записи файла!\r\r%s", {e.what()}));
  }
}

void SystemDialog::accept() {
  if (!editable_ || !Normalise()) return;
  if (const auto error = ValidateSystemDialog(Fields())) {
    ShowErrorBox(this, error->Message);
    switch (error->Field) {
      case TSystemDialogField::Title: ui_->edTitle->setFocus(); break;
      case TSystemDialogField::Nums: ui_->edNums->setFocus(); break;
      case TSystemDialogField::Block: ui_->edBlock->setFocus(); break;
      case TSystemDialogField::Author: ui_->edAuthor->setFocus(); break;
      case TSystemDialogField::Description: ui_->edDescription->setFocus(); break;
      case TSystemDialogField::Combs: ui_->edCombs->setFocus(); break;
    }
    return;
  }
  QDialog::accept();
}

bool EditSystemDialog(QWidget* parent, TSystemDialogFields& fields, bool editable,
                      std::function<void(const std::string&)> openUrl) {
  SystemDialog dialog(parent, fields, editable, std::move(openUrl));
  if (RunModal(dialog) != QDialog::Accepted || !editable) return false;
  fields = dialog.Fields();
  return true;
}

}  // namespace kavrin::gui
