// Saves that fail, through the window with the real file output: a message,
// the earlier file byte for byte as it was, a sound known file name, and a
// window that goes on working and saves again once the fault is gone.
#include "file_failures.h"
#include "real_files_window.h"

#include <QFileInfo>
#include <functional>
#include <memory>
#include <utility>

namespace honomitsu::testing {
namespace {

/// Removes a fault again: runs undo when the fault's lifetime ends.
class Undo {
  public:
    explicit Undo(std::function<void()> undo) : undo_(std::move(undo)) {}
    ~Undo() { undo_(); }
    Undo(const Undo&) = delete;
    Undo& operator=(const Undo&) = delete;

  private:
    std::function<void()> undo_;
};

class SaveFaultTest : public RealFilesWindowTest {
  protected:
    void SetUp() override {
        RealFilesWindowTest::SetUp();
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("docs")));
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("folder.html")));
        WriteFile(at(QStringLiteral("plain.txt")), "a plain file, not a folder");
        type(QStringLiteral("ホノミツ"));
        saveAs(earlier);
        ASSERT_TRUE(messages().empty()) << messages()[0].text.toStdString();
        earlierBytes = ReadFile(earlier);
        ASSERT_TRUE(earlierBytes.endsWith("</html>"));
        type(QStringLiteral("ABC")); // the failed save would carry this text
    }

    void expectOneErrorMessageFor(const QString& path) {
        ASSERT_EQ(messages().size(), 1U);
        EXPECT_EQ(messages()[0].icon, platform::MessageIcon::Error);
        EXPECT_TRUE(messages()[0].text.contains(QDir::toNativeSeparators(path)))
            << messages()[0].text.toStdString();
    }

    void expectNothingElseChanged() {
        EXPECT_EQ(ReadFile(earlier), earlierBytes);
        EXPECT_EQ(entries(at(QStringLiteral("docs"))), QStringList{QStringLiteral("earlier.html")})
            << "a temporary file was left behind";
        EXPECT_TRUE(entries(at(QStringLiteral("folder.html"))).isEmpty());
        EXPECT_EQ(ReadFile(at(QStringLiteral("plain.txt"))), "a plain file, not a folder");
    }

    // The window still answers: typing changes the output at once.
    void expectTheWindowGoesOn() {
        type(QStringLiteral("D"));
        EXPECT_EQ(text1()->text(), QStringLiteral("ホノミツABCD"));
        EXPECT_TRUE(text2()->text().endsWith(QStringLiteral("\">D</font>")));
        EXPECT_TRUE(form->isVisible());
    }

    const QString earlier = at(QStringLiteral("docs/earlier.html"));
    QByteArray earlierBytes;
};

// 新規保存 to a place that cannot hold the file. The dialog was confirmed, so
// the chosen name becomes the known name, as it would after a good save;
// 新規保存 then offers it again and 上書保存 tries it again.
TEST_F(SaveFaultTest, SaveAsToAPathThatCannotBeWritten) {
    const QString cases[] = {
        at(QStringLiteral("plain.txt/page.html")), // under a regular file
        at(QStringLiteral("folder.html")),         // a folder of that name
        at(QStringLiteral("missing/page.html")),   // a folder that does not exist
    };
    for (const QString& path : cases) {
        SCOPED_TRACE(path.toStdString());
        messages().clear();
        saveAs(path);
        expectOneErrorMessageFor(path);
        expectNothingElseChanged();
        EXPECT_EQ(fakes.commonDialog.FileName, path);

        messages().clear();
        save();
        expectOneErrorMessageFor(path);
        expectNothingElseChanged();
    }
    expectTheWindowGoesOn();

    // Choosing a good place again saves there, with all that was typed.
    messages().clear();
    saveAs(earlier);
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(ReadFile(earlier).contains("\">D</font>"));
}

// 上書保存 onto the earlier file while the disk or the folder refuses it.
TEST_F(SaveFaultTest, SaveOverTheEarlierFileWhileTheSystemRefuses) {
    struct Case {
        const char* fault;
        std::function<std::shared_ptr<void>()> make; // null when unavailable
    };
    const Case cases[] = {
        {"full disk (file size limit)",
         []() -> std::shared_ptr<void> {
             auto limit = std::make_shared<FileSizeLimit>(100); // the document needs over 200 bytes
             return limit->active() ? limit : nullptr;
         }},
        {"read-only folder (immutable)",
         [this]() -> std::shared_ptr<void> {
             auto locked = std::make_shared<Immutable>(at(QStringLiteral("docs")));
             return locked->active() ? locked : nullptr;
         }},
        {"read-only file (immutable)",
         [this]() -> std::shared_ptr<void> {
             auto locked = std::make_shared<Immutable>(earlier);
             return locked->active() ? locked : nullptr;
         }},
        {"failing device",
         [this]() -> std::shared_ptr<void> {
             fileOutput.failAfter = 120;
             return std::make_shared<Undo>([this] { fileOutput.failAfter.reset(); });
         }},
    };
    QStringList notMade;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        messages().clear();
        {
            const std::shared_ptr<void> fault = c.make();
            if (!fault) {
                notMade << QString::fromUtf8(c.fault); // chattr needs ext4 and CAP_LINUX_IMMUTABLE
                continue;
            }
            save();
        }
        expectOneErrorMessageFor(earlier);
        expectNothingElseChanged();
        EXPECT_EQ(fakes.commonDialog.FileName, earlier);
        EXPECT_EQ(fakes.textPrompt.asked.size(), 1U) << "上書保存 asked again";
    }
    expectTheWindowGoesOn();

    // With the fault gone, 上書保存 writes the same file without asking.
    messages().clear();
    save();
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(ReadFile(earlier).contains("\">D</font>"));
    EXPECT_TRUE(ReadFile(earlier).endsWith("</html>"));
    EXPECT_EQ(fakes.commonDialog.saveOpenings.size(), 1U);
    if (!notMade.isEmpty()) {
        GTEST_SKIP() << "could not be made here: " << notMade.join(u", ").toStdString();
    }
}

} // namespace
} // namespace honomitsu::testing
