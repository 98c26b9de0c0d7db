#include <gtest/gtest.h>

#include "ui/LoginBonusPanel.h"

namespace zubrix {
namespace {

// The calendar's cells: up to four a row, the first rows taking one more when the count does not divide,
// the gaps shared out evenly (and overlapping when three rows do not fit).
TEST(LoginBonusPanelCells, RowsAndPlacesFollowTheCount) {
    struct Case {
        int index, count, row, column;
        double x, y;
    };
    for (const auto& cell :
         {Case{0, 7, 0, 0, 41.2, 58.67}, Case{4, 7, 1, 0, 77.25, 282.33}, Case{3, 7, 0, 3, 473.8, 58.67},
          Case{2, 5, 0, 2, 437.75, 58.67}, Case{3, 5, 1, 0, 137.33, 282.33}, Case{0, 1, 0, 0, 257.5, 170.5},
          Case{9, 10, 2, 2, 437.75, 338.25}}) {
        const auto place = LoginBonusPanel::placeOf(cell.index, cell.count);
        EXPECT_EQ(place.row, cell.row) << cell.index << " of " << cell.count;
        EXPECT_EQ(place.column, cell.column) << cell.index << " of " << cell.count;
        EXPECT_NEAR(place.x, cell.x, 0.01) << cell.index << " of " << cell.count;
        EXPECT_NEAR(place.y, cell.y, 0.01) << cell.index << " of " << cell.count;
    }
}

}  // namespace
}  // namespace zubrix
