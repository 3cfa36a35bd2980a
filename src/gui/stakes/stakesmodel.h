#pragma once
// The stakes grid's model: one row per record of the stakes file, read through the file's own
// one-record cache when the view asks for a row. No copy of the file, so a file of a million
// stakes shows as fast as one of ten. Refresh after the file changed.
#include <array>
#include <string>

#include "app/templatemain.h"
#include "gui/common/rowmodel.h"

namespace kavrin::gui {

// A record and its cells.
struct StakesRow {
  TStakeData Record;
  std::array<std::string, StakesColumnCount> Cells;
};

class StakesModel : public CachedRowModel<StakesRow> {
  Q_OBJECT
 public:
  explicit StakesModel(TTemplateMain& main, QObject* parent = nullptr);
  QVariant data(const QModelIndex& index, int role) const override;
  // The record of a row (zero-filled when it cannot be read: a painting view shows no boxes).
  const TStakeData& Record(int row) const { return CachedRow(row).Record; }

 protected:
  QString Caption(int column) const override;
  StakesRow MakeRow(int row) const override;

 private:
  TTemplateMain& main_;
};

}  // namespace kavrin::gui
