#include "gui/common/maintab.h"

#include <QVBoxLayout>

#include "gui/common/panesplitter.h"

namespace kavrin::gui {

PaneSplitter* MainTab::SplitInTwo(const QString& name, const QString& first, const QString& second, int height) {
  auto* splitter = new PaneSplitter(Qt::Vertical, 1, this);
  splitter->setObjectName(name);
  for (const QString& paneName : {first, second}) {
    auto* pane = new QWidget;
    pane->setObjectName(paneName);
    splitter->addWidget(pane);
  }
  splitter->SetPaneSize(height);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(splitter);
  return splitter;
}

}  // namespace kavrin::gui
