// The input box's check that typing never leaves half a surrogate pair.
#include "window/input_text.h"

#include <QString>
#include <gtest/gtest.h>

namespace honomitsu::window {
namespace {

// Hands strings straight to the validator, with no line edit between, and checks its verdict on
// whole, halved and empty text.
const QString kEmoji = QString::fromUtf16(u"😀");

TEST(WholeCharacterValidator, RefusesHalfAPair) {
    WholeCharacterValidator validator(nullptr);
    int position = 0;
    QString whole = QStringLiteral("a") + kEmoji;
    EXPECT_EQ(validator.validate(whole, position), QValidator::Acceptable);
    QString high = QStringLiteral("a") + kEmoji.at(0);
    EXPECT_EQ(validator.validate(high, position), QValidator::Invalid);
    // The other half alone, with no high half before it.
    QString low = QString(kEmoji.at(1)) + QStringLiteral("a");
    EXPECT_EQ(validator.validate(low, position), QValidator::Invalid);
    // Empty text has to pass, or the box could not be cleared.
    QString empty;
    EXPECT_EQ(validator.validate(empty, position), QValidator::Acceptable);
}

} // namespace
} // namespace honomitsu::window
