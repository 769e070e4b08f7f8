// Where the window meets the document part: the commands 新規保存, 上書保存,
// ブレビュー, ヘルプ and バージョン, and the fixed document texts that start-up
// builds last.
#include "document/document_host.h"
#include "document/save_commands.h"
#include "document/viewer_commands.h"
#include "document_core/document_texts.h"
#include "window/form1.h"

#include <QAction>
#include <QLineEdit>

namespace honomitsu::window {

namespace {

// Shows the document commands Text1, Text2 and the window. A child of the
// window, so it lives exactly as long as the window and its menu items.
class DocumentPart final : public QObject, public DocumentHost {
  public:
    DocumentPart(Form1& form, GeneratorState& state, platform::PlatformServices& platform)
        : QObject(&form), form_(form), save(state, *this,
                                            {platform.textPrompt, platform.commonDialog,
                                             platform.fileOutput, platform.messageBoxes}),
          viewers(state, *this,
                  {platform.browsers, platform.programFolder, platform.messageBoxes}) {}

    void moveText1CaretToEnd() override {
        QLineEdit* text1 = form_.controls().Text1;
        text1->setCursorPosition(static_cast<int>(text1->text().size()));
    }
    [[nodiscard]] QString text2() const override { return form_.controls().Text2->text(); }
    [[nodiscard]] QWidget* dialogOwner() const override { return &form_; }

  private:
    Form1& form_;

  public:
    SaveCommands save;
    ViewerCommands viewers;
};

} // namespace

void Form1::wireDocumentCommands() {
    auto* document = new DocumentPart(*this, *state_, platform_);
    connect(menus_.saveAs, &QAction::triggered, document,
            [document] { document->save.SaveAs_Click(); });
    connect(menus_.save, &QAction::triggered, document,
            [document] { document->save.Save_Click(); });
    connect(menus_.preview, &QAction::triggered, document,
            [document] { document->viewers.Preview_Click(); });
    connect(menus_.help, &QAction::triggered, document,
            [document] { document->viewers.Help_Click(); });
    connect(menus_.version, &QAction::triggered, document,
            [document] { document->viewers.Version_Click(); });
}

void Form1::buildDocumentTexts() {
    BuildDocumentTexts(*state_);
}

} // namespace honomitsu::window
