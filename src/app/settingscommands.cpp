// The settings dialogs, the draw details and method description windows, and the view switches
// of the lists.
#include "app/templatemain.h"
#include "stats/customstat.h"

namespace kavrin {

void TTemplateMain::EditConfigExecute() {
  TConfigData edited = Config;
  if (host_.EditConfig(edited)) Statistics.ConfigConfirm(edited);
}

void TTemplateMain::EditShreddingExecute() {
  TShreddingConfig edited = Shredding;
  if (host_.EditShredding(edited)) Statistics.ShreddingConfirm(edited);
}

void TTemplateMain::EditProxyExecute() {
  TProxyDialogFields fields = ProxyDialogPrefill(Proxy);
  if (host_.EditProxy(fields)) EditProxyApply(fields);
}

void TTemplateMain::DrawsInfoExecute() {
  if (DrawsSelection.empty()) return;
  const int index = Archive.IndexOfPosition(DrawsSelection.front());
  if (index < 0 || index >= Archive.Count()) return;
  const TDrawRec draw = Archive.Draws()[index];
  TDetailsView view;
  view.Numbers = draw.Numbers;
  view.MatrixCols = Config.MatrixCols;
  view.ChannelSize = Config.ChannelSize;
  view.Properties = {{"Номер тиража:", std::to_string(draw.Number)}, {"Дата тиража:", draw.Date}};
  // The values the draw had when it was drawn: its own index, whatever the analysis offset.
  Statistics.AddGraphValues(view, [&](TCustomGraphStat& graph) { return graph.DrawValue(index, index, View.SortedDraws); });
  host_.ShowDetails(view);
}

void TTemplateMain::ViewColorCombsExecute() {
  View.ColorCombs = !View.ColorCombs;
  StoreViewSetting(&TViewSettings::ColorCombs);
  ViewChanged(TView::CombsList);
}

TMethodDescription DescribeMethod(const TStatList& stats, int entry, bool withHelpPage) {
  const TStatMethod& method = stats.Items(entry);
  TMethodDescription description;
  description.Code = method.Code();
  description.Caption = method.CaptionWithFormula();
  description.Group = GroupTitle(method.MethodClass->GroupIndex());
  description.Features = FlagLetters(method.MethodClass->EffectiveFlags());
  // The compiled help has no viewer on every system; the window then shows the facts alone.
  if (withHelpPage) description.HelpAddress = method.HelpURL(stats.HelpFile);
  return description;
}

}  // namespace kavrin
