/*
 * Edits a TFavoritesManager in place through a tree of groups and methods. Each item stores its
 * group index and method index in two data roles, with -1 as the method of a group item, so NodeOf
 * maps any item back to a manager node. Buttons and clicks call a manager operation and then
 * redraw: mark changes call ShowMarks, while renames, restores and imports rebuild the tree with
 * Fill. manager_.Selected follows the tree's current item and decides which buttons are enabled.
 * Marks and captions reach the manager at once; the check box options reach it only through
 * TakeOptions.
 */
#include "gui/statistics/favoritesdialog.h"

#include <QPushButton>
#include <QTreeWidget>

#include "gui/common/modal.h"
#include "gui/common/qttext.h"
#include "ui_favoritesdialog.h"

namespace kavrin::gui {
namespace {

constexpr int GroupRole = Qt::UserRole;
constexpr int MethodRole = Qt::UserRole + 1;

TFavoritesManager::TNodeRef NodeOf(const QTreeWidgetItem* item) {
  // No item gives a default node reference.
  if (item == nullptr) return {};
  return {item->data(0, GroupRole).toInt(), item->data(0, MethodRole).toInt()};
}

}  // namespace

FavoritesDialog::FavoritesDialog(QWidget* parent, TFavoritesManager& manager, UiHost& host,
                                 std::function<void(int)> describe, std::string folder)
    : QDialog(parent),
      manager_(manager),
      host_(host),
      describe_(std::move(describe)),
      folder_(std::move(folder)),
      ui_(std::make_unique<Ui::FavoritesDialog>()) {
  ui_->setupUi(this);
  setWindowTitle(ToQ(FavoritesManagerCaption));
  ui_->lbMethods->setText(ToQ(FavoritesManagerLabel));
  ui_->lbTotal->setText(ToQ(manager.TotalText()));
  ui_->cbOrdered->setChecked(manager.Ordered);
  ui_->cbShowGroupName->setChecked(manager.ShowGroupName);
  ui_->cbShowMethodFlags->setChecked(manager.ShowMethodFlags);

  // Connects a button's click to an action run in this dialog's context.
  const auto onClick = [this](QPushButton* button, const std::function<void()>& action) {
    connect(button, &QPushButton::clicked, this, action);
  };
  onClick(ui_->btUnmarkAll, [this] {
    manager_.MarkAll(false);
    ShowMarks();
  });
  onClick(ui_->btMarkAll, [this] {
    manager_.MarkAll(true);
    ShowMarks();
  });
  onClick(ui_->btUnmarkGroup, [this] {
    manager_.MarkGroup(false);
    ShowMarks();
  });
  onClick(ui_->btMarkGroup, [this] {
    manager_.MarkGroup(true);
    ShowMarks();
  });
  onClick(ui_->btRename, [this] { Rename(); });
  onClick(ui_->btRestore, [this] {
    manager_.Restore();
    Fill();
  });
  onClick(ui_->btDescription, [this] { describe_(manager_.SelectedEntry()); });
  onClick(ui_->btImport, [this] { ImportNames(); });
  onClick(ui_->btExport, [this] { ExportNames(); });
  // These lists are what UpdateButtons enables and disables.
  groupButtons_ = {ui_->btUnmarkGroup, ui_->btMarkGroup};
  methodButtons_ = {ui_->btRename, ui_->btRestore, ui_->btDescription};

  connect(ui_->buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(ui_->buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  QTreeWidget* tree = ui_->tvMethods;
  connect(tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { Select(item); });
  connect(tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { Toggle(item); });
  connect(tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { Toggle(item); });
  Fill();
}

FavoritesDialog::~FavoritesDialog() = default;

QTreeWidget* FavoritesDialog::Tree() const { return ui_->tvMethods; }

void FavoritesDialog::Fill() {
  const TFavoritesManager::TNodeRef selected = manager_.Selected;
  // With signals blocked, clearing and setting the current item never call Select for items that
  // are being thrown away.
  const QSignalBlocker block(ui_->tvMethods);
  ui_->tvMethods->clear();
  QTreeWidgetItem* current = nullptr;
  for (int g = 0; g < static_cast<int>(manager_.Groups.size()); ++g) {
    const TFavoritesManager::TGroupNode& group = manager_.Groups[g];
    auto* groupItem = new QTreeWidgetItem(ui_->tvMethods, {ToQ(group.Text)});
    groupItem->setData(0, GroupRole, g);
    groupItem->setData(0, MethodRole, -1);
    // A group item is current when the selected node has no method.
    if (selected.Group == g && selected.Method < 0) current = groupItem;
    for (int m = 0; m < static_cast<int>(group.Methods.size()); ++m) {
      auto* item = new QTreeWidgetItem(groupItem, {ToQ(group.Methods[m].Text)});
      item->setData(0, GroupRole, g);
      item->setData(0, MethodRole, m);
      // The mark follows a click anywhere on the node, so Qt's own check box toggling is off.
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      if (selected.Group == g && selected.Method == m) current = item;
    }
  }
  ui_->tvMethods->expandAll();
  ShowMarks();
  // When no item matches the kept node, the tree has no current item.
  if (current) ui_->tvMethods->setCurrentItem(current);
  // The node chosen before the rebuild is written back, so the rebuild never changes the manager's
  // selection.
  manager_.Selected = selected;
  // Called here because the blocked tree sends no currentItemChanged.
  UpdateButtons();
}

void FavoritesDialog::ShowMarks() {
  // Blocked so that setting check states sends no item signals back into this dialog.
  const QSignalBlocker block(ui_->tvMethods);
  for (int g = 0; g < ui_->tvMethods->topLevelItemCount(); ++g) {
    QTreeWidgetItem* groupItem = ui_->tvMethods->topLevelItem(g);
    for (int m = 0; m < groupItem->childCount(); ++m)
      groupItem->child(m)->setCheckState(0, manager_.Groups.at(g).Methods.at(m).Marked ? Qt::Checked : Qt::Unchecked);
  }
}

void FavoritesDialog::Select(QTreeWidgetItem* item) {
  manager_.Selected = NodeOf(item);
  UpdateButtons();
}

void FavoritesDialog::Toggle(QTreeWidgetItem* item) {
  const TFavoritesManager::TNodeRef node = NodeOf(item);
  // Group items carry a negative method and are never toggled.
  if (node.Method < 0) return;
  manager_.Toggle(node);
  ShowMarks();
}

void FavoritesDialog::UpdateButtons() {
  for (QPushButton* button : groupButtons_) button->setEnabled(manager_.Selected.Group >= 0);
  for (QPushButton* button : methodButtons_) button->setEnabled(manager_.MethodSelected());
}

void FavoritesDialog::Rename() {
  if (!manager_.MethodSelected()) return;
  const TFavoritesManager::TNodeRef node = manager_.Selected;
  // The current caption is the starting text; when InputText returns false the caption stays as it
  // was.
  std::string text = manager_.Groups[node.Group].Methods[node.Method].Text;
  if (!host_.InputText(FavoritesRenameCaption, FavoritesRenamePrompt, text)) return;
  manager_.Rename(text);
  Fill();
}

void FavoritesDialog::ImportNames() {
  // The chooser starts in folder_ and writes the chosen path back into path.
  std::string path = folder_ + "/";
  if (!host_.ChooseOpenFile(FavoritesNamesFilter, FavoritesNamesExtension, path)) return;
  std::string error;
  if (!manager_.ImportNames(path, error)) host_.ShowError(error);
  // The tree is rebuilt whether or not the import reported an error.
  Fill();
}

void FavoritesDialog::ExportNames() {
  std::string path = folder_ + "/";
  if (!host_.ChooseSaveFile(FavoritesNamesFilter, FavoritesNamesExtension, path)) return;
  std::string error;
  if (!manager_.ExportNames(path, error)) host_.ShowError(error);
}

void FavoritesDialog::TakeOptions() {
  manager_.Ordered = ui_->cbOrdered->isChecked();
  manager_.ShowGroupName = ui_->cbShowGroupName->isChecked();
  manager_.ShowMethodFlags = ui_->cbShowMethodFlags->isChecked();
}

bool EditFavoritesDialog(QWidget* parent, TFavoritesManager& manager, UiHost& host,
                         const std::function<void(int)>& describe, const std::string& folder) {
  // A local dialog, destroyed when this function returns.
  FavoritesDialog dialog(parent, manager, host, describe, folder);
  if (RunModal(dialog) != QDialog::Accepted) return false;
  // The options are read only on OK; any other result leaves them as the manager held them.
  dialog.TakeOptions();
  return true;
}

}  // namespace kavrin::gui
