// The settings dialogs and the method description window.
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
