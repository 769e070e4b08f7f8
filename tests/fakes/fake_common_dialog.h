#pragma once

#include "platform/common_dialog.h"

#include <QString>
#include <deque>
#include <optional>
#include <vector>

namespace honomitsu::testing {

/// CommonDialog1 with scripted answers. Each ShowColor takes the next entry
/// of colourAnswers: a colour value for OK, nothing for Cancel (also when the
/// script has run out). ShowSave likewise takes the next entry of
/// saveAnswers: a path for OK, nothing for Cancel. Every call records the
/// properties as the dialog saw them when it opened.
class FakeCommonDialog final : public platform::CommonDialog {
  public:
    struct Opened {
        int flags;
        int color;
        QString filter;
        int filterIndex;
        QString fileName;
    };
    std::deque<std::optional<int>> colourAnswers;
    std::deque<std::optional<QString>> saveAnswers;
    std::vector<Opened> colourOpenings;
    std::vector<Opened> saveOpenings;

    FakeCommonDialog() = default;

    bool ShowColor(QWidget* /*owner*/) override {
        colourOpenings.push_back(snapshot());
        const std::optional<int> answer = next(colourAnswers);
        if (!answer) {
            return false;
        }
        Color = *answer;
        return true;
    }

    bool ShowSave(QWidget* /*owner*/) override {
        saveOpenings.push_back(snapshot());
        const std::optional<QString> answer = next(saveAnswers);
        if (!answer || answer->isEmpty()) {
            return false;
        }
        FileName = *answer;
        return true;
    }

  private:
    Opened snapshot() const { return {Flags, Color, Filter, FilterIndex, FileName}; }

    template <typename T> static std::optional<T> next(std::deque<std::optional<T>>& script) {
        if (script.empty()) {
            return std::nullopt;
        }
        // Moved out through a plain value: GCC 12 takes a copied
        // std::optional<QString> for uninitialised (-Wmaybe-uninitialized).
        if (!script.front()) {
            script.pop_front();
            return std::nullopt;
        }
        T answer = std::move(*script.front());
        script.pop_front();
        return answer;
    }
};

} // namespace honomitsu::testing
