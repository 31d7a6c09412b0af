#pragma once

#include <functional>

// What became of a series of writes to the keyboard (begin, the data, end).
enum class [[nodiscard]] KeyboardWrite{
    Written,      // every report of the series was taken
    NothingSent,  // given up before the first report: the keyboard holds what it held
    Failed,       // a report was not taken after its retries; the series stopped there and was ended, so
                  // the keyboard may hold part of it: writing again repairs that
};

// Told after each report of a series: how many have been sent, and how many the series plans (known
// before the first). A series that fails stops short of the plan.
using SeriesProgress = std::function<void(int sent, int planned)>;
