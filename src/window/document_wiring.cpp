// Where the window meets the document part: the commands 新規保存, 上書保存,
// ブレビュー, ヘルプ and バージョン, and the fixed document texts that start-up
// builds last. Not built yet: the items exist with their shortcuts and do
// nothing so far.
#include "window/form1.h"

namespace honomitsu::window {

void Form1::wireDocumentCommands() {}

void Form1::buildDocumentTexts() {}

} // namespace honomitsu::window
