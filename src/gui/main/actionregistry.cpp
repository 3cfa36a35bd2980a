#include "gui/main/actionregistry.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>
#include <algorithm>

#include "gui/common/icons.h"
#include "gui/common/qttext.h"

namespace kavrin::gui {

// A hint belongs to the menu entry under the pointer: once any menu (the main menu's, a
// submenu, a context menu) closes, the panel goes back to what it showed before.
class ActionRegistry::MenuHintEraser : public QObject {
 public:
  explicit MenuHintEraser(const std::function<void(const QString&)>& showHint) : showHint_(showHint) {
    qApp->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide && qobject_cast<QMenu*>(watched)) showHint_(QString());
    return false;
  }

 private:
  const std::function<void(const QString&)>& showHint_;
};

ActionRegistry::ActionRegistry(QWidget* owner, std::function<void(const QString&)> showHint,
                               std::function<void()> after)
    : owner_(owner),
      showHint_(std::move(showHint)),
      after_(std::move(after)),
      hintEraser_(std::make_unique<MenuHintEraser>(showHint_)) {}

ActionRegistry::~ActionRegistry() = default;

QAction* ActionRegistry::Add(const TCommand& command, QWidget* scopeWidget) {
  auto* action = new QAction(ToQ(command.Caption), owner_);
  action->setObjectName(ToQ(command.Name));
  action->setToolTip(ToQ(command.Hint));
  action->setIcon(ThemeIcon(command.Icon));
  action->setCheckable(static_cast<bool>(command.Checked));
  if (!command.Shortcut.empty()) {
    action->setShortcut(QKeySequence(ToQ(command.Shortcut)));
    // A list-scoped key works only while its list has the focus, so lists may share keys.
    const bool window = command.Scope == TShortcutScope::Window || scopeWidget == nullptr;
    action->setShortcutContext(window ? Qt::WindowShortcut : Qt::WidgetWithChildrenShortcut);
    (window ? owner_ : scopeWidget)->addAction(action);
  }
  QObject::connect(action, &QAction::hovered, owner_, [this, hint = ToQ(command.Hint)] { showHint_(hint); });
  const size_t index = commands_.size();
  QObject::connect(action, &QAction::triggered, owner_, [this, index] {
    // A key may fire between two state passes: the command's own test has the last word.
    if (commands_[index].Update()) commands_[index].Execute();
    after_();
  });
  commands_.push_back(command);
  inOrder_.push_back(action);
  actions_[command.Name] = action;
  return action;
}

QAction* ActionRegistry::Action(const std::string& name) const {
  const auto found = actions_.find(name);
  return found == actions_.end() ? nullptr : found->second;
}

QList<QAction*> ActionRegistry::Actions(const std::vector<std::string>& names) const {
  QList<QAction*> list;
  for (const std::string& name : names) {
    if (name.empty()) {
      auto* separator = new QAction(owner_);
      separator->setSeparator(true);
      list << separator;
    } else if (QAction* action = Action(name)) {
      list << action;
    }
  }
  return list;
}

QList<QAction*> ActionRegistry::ContextMenu(TContextMenu menu) const {
  std::vector<size_t> entries;
  for (size_t i = 0; i < commands_.size(); ++i)
    if (commands_[i].ContextMenus & menu) entries.push_back(i);
  std::stable_sort(entries.begin(), entries.end(),
                   [this](size_t a, size_t b) { return commands_[a].ContextPlace < commands_[b].ContextPlace; });
  QList<QAction*> list;
  for (size_t k = 0; k < entries.size(); ++k) {
    if (k > 0 && commands_[entries[k]].ContextPlace / 10 != commands_[entries[k - 1]].ContextPlace / 10)
      list << Actions({""});
    list << inOrder_[entries[k]];
  }
  return list;
}

void ActionRegistry::UpdateStates() {
  for (size_t i = 0; i < commands_.size(); ++i) {
    inOrder_[i]->setEnabled(commands_[i].Update());
    if (commands_[i].Checked) inOrder_[i]->setChecked(commands_[i].Checked());
  }
}

QStringList ActionRegistry::ShortcutClashes() const {
  QStringList clashes;
  std::map<std::pair<QString, int>, std::string> seen;
  for (size_t i = 0; i < commands_.size(); ++i) {
    const QString keys = inOrder_[i]->shortcut().toString();
    if (keys.isEmpty()) continue;
    const auto [it, inserted] = seen.emplace(std::pair(keys, static_cast<int>(commands_[i].Scope)), commands_[i].Name);
    if (!inserted) clashes << QStringLiteral("%1 / %2: %3").arg(ToQ(it->second), ToQ(commands_[i].Name), keys);
  }
  return clashes;
}

}  // namespace kavrin::gui
