#pragma once

#include "platform/text_prompt.h"

#include <QString>
#include <deque>
#include <vector>

namespace honomitsu::testing {

/// Answers each prompt with the next scripted text (empty, as Cancel gives,
/// when the script has run out) and records what was asked.
class FakeTextPrompt final : public platform::TextPrompt {
  public:
    struct Asked {
        QString caption;
        QString message;
    };
    std::deque<QString> answers;
    std::vector<Asked> asked;

    FakeTextPrompt() = default;
    QString ask(QWidget* /*owner*/, const QString& caption, const QString& message) override {
        asked.push_back({caption, message});
        if (answers.empty()) {
            return {};
        }
        QString answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

} // namespace honomitsu::testing
