#pragma once

#include "document/document_host.h"
#include "document/save_commands.h"
#include "document/viewer_commands.h"

#include <QObject>

namespace honomitsu {
class GeneratorState;
namespace platform {
struct PlatformServices;
}
} // namespace honomitsu

namespace honomitsu::window {

class Form1;

/// Where the window meets the document commands: 新規保存, 上書保存,
/// プレビュー, ヘルプ and バージョン, shown Text1, Text2 and the window. A
/// child of the window, so it lives exactly as long as the window and its
/// menu items.
class DocumentPart final : public QObject, public DocumentHost {
  public:
    DocumentPart(Form1& form, GeneratorState& state, platform::PlatformServices& platform);

    void moveText1CaretToEnd() override;
    [[nodiscard]] QString text2() const override;
    [[nodiscard]] QWidget* dialogOwner() const override;

    SaveCommands save;
    ViewerCommands viewers;

  private:
    Form1& form_;
};

} // namespace honomitsu::window
