// The controls of the window as the layout draws them: kind, place and size
// in twips, font, caption, tool tip and initial state.
#include "window/form1_layout.h"

#include "generator/link_limit.h"
#include "generator/switches.h"
#include "text/input_characters.h"
#include "window/clickable_label.h"
#include "window/image_plugins.h"
#include "window/input_method_refusal.h"
#include "window/input_text.h"
#include "window/output_box.h"
#include "window/preview_cell.h"
#include "window/size_list_accessible.h"
#include "window/swatch.h"
#include "window/twips.h"
#include "window/window_fonts.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QRadioButton>
#include <QStringList>

namespace honomitsu::window {

using namespace Qt::StringLiterals;

namespace {

// Client area under the menu bar, 6300 x 3645 twips.
constexpr int kClientWidth = 6300;
constexpr int kClientHeight = 3645;

// Cell 1 of the preview strip; cell i sits at (i - 1) * kCellWidth + kCellX.
constexpr int kCellX = 150;
constexpr int kCellY = 1080;
constexpr int kCellWidth = 195;

template <typename Widget> Widget* place(Widget* widget, const char16_t* name, QRect twips) {
    widget->setObjectName(QString::fromUtf16(name));
    widget->setGeometry(twips);
    return widget;
}

void describe(QWidget* widget, const QString& toolTip, const QString& spokenName) {
    if (!toolTip.isEmpty()) {
        widget->setToolTip(toolTip);
    }
    // Screen readers say the tool tip, or the caption where there is none.
    widget->setAccessibleName(toolTip.isEmpty() ? spokenName : toolTip);
}

ClickableLabel* makeSwatch(QWidget* parent, const char16_t* name, QRect twips,
                           const QString& caption, const QString& toolTip) {
    auto* label = place(new ClickableLabel(parent), name, twips);
    label->setFont(FontOf(ProportionalGothicFace(), 12, FontUse::Caption));
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setLineWidth(1);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    label->setCaption(caption);
    describe(label, toolTip, caption);
    return label;
}

// Gives a list box its font without building its popup. QComboBox answers
// a change of its font by building the popup list (a list view with its
// frame and scroll arrows: about 400 KiB of code and memory by the first
// paint) only to hand the font on to it. A box that has never opened has no
// popup to hand it to, and the popup built when it first opens takes the
// box's font then.
void setFontBeforeThePopup(QComboBox& box, const QFont& font) {
    class FontChangeUnanswered final : public QObject {
      protected:
        bool eventFilter(QObject* /*watched*/, QEvent* event) override {
            return event->type() == QEvent::FontChange;
        }
    } unanswered;
    box.installEventFilter(&unanswered);
    box.setFont(font);
    box.removeEventFilter(&unanswered);
}

QCheckBox* makeCheckBox(QWidget* parent, const char16_t* name, QRect twips, const QString& caption,
                        const QString& toolTip) {
    auto* box = place(new QCheckBox(caption, parent), name, twips);
    describe(box, toolTip, caption);
    return box;
}

} // namespace

void Form1Layout::createControls() {
    form_.setWindowTitle(u"ホノミツ"_s);
    // The window's own 32 x 32 icon, and renderings of the same design at the
    // other sizes, so that title bars and task bars get pixels, not a blow-up,
    // up to 64 logical pixels at twice the scale. Larger places (a dock, the
    // window switcher) take the themed icon through the menu entry; the
    // 256-pixel image alone would cost start-up more than all the rest.
    // Read as PNGs, so that no image-format plugin is loaded (image_plugins.h).
    QIcon icon(ReadPng(u":/icons/honomitsu.png"_s));
    for (const int size : {16, 24, 48, 64, 128}) {
        icon.addPixmap(ReadPng(u":/icons/hicolor/%1.png"_s.arg(size)));
    }
    form_.setWindowIcon(icon);

    auto* client = new QWidget(&form_);
    client->setObjectName(u"client"_s);
    client->setFixedSize(PixelsOf(kClientWidth), PixelsOf(kClientHeight));
    form_.setCentralWidget(client);
    // Nothing follows a change of size, so the window keeps its size.
    form_.layout()->setSizeConstraint(QLayout::SetFixedSize);

    const QFont gothic9 = FontOf(GothicFace(), 9, FontUse::UserText);
    const QFont pGothic9 = FontOf(ProportionalGothicFace(), 9, FontUse::Caption);

    // Frames first, so that the check boxes drawn over them stay on top.
    ui_.Frame1 =
        place(new QGroupBox(u"文字修飾設定"_s, client), u"Frame1", TwipsRect(120, 1920, 6015, 615));
    describe(ui_.Frame1, u"文字飾りを指定"_s, ui_.Frame1->title());
    ui_.Frame2 =
        place(new QGroupBox(u"背景色設定"_s, client), u"Frame2", TwipsRect(120, 2640, 6015, 855));
    describe(ui_.Frame2, u"背景色を指定"_s, ui_.Frame2->title());

    ui_.Text1 = place(new QLineEdit(client), u"Text1", TwipsRect(135, 120, 6030, 375));
    ui_.Text1->setFont(gothic9);
    ui_.Text1->setMaxLength(text::kInputLimitUnits);
    ui_.Text1->setValidator(new InputLineValidator(ui_.Text1));
    ui_.Text1->setInputMethodHints(Qt::ImhNone); // input method on
    describe(ui_.Text1, u"入力場所"_s, {});

    ui_.Text2 = place(new OutputBox(client), u"Text2", TwipsRect(120, 600, 6045, 375));
    ui_.Text2->setFont(gothic9);
    ui_.Text2->setEnabled(false);
    RefuseInputMethod(*ui_.Text2);
    describe(ui_.Text2, u"出力場所"_s, {});

    auto* cell = place(new PreviewCell(client), u"Label6_1",
                       TwipsRect(kCellX, kCellY, kCellWidth, kCellWidth));
    cell->setFont(FontOf(GothicFace(), 9.75, FontUse::UserText));
    cell->setAlignment(Qt::AlignCenter);
    cell->setAccessibleName(u"プレビュー 1"_s);
    ui_.Label6[0] = cell;

    ui_.Check2 = makeCheckBox(client, u"Check2", TwipsRect(120, 1440, 855, 375), u"リンク"_s,
                              u"リンクをＯＮ/ＯＦＦ"_s);
    ui_.Check2->setFont(pGothic9);

    ui_.Text3 = place(new QLineEdit(client), u"Text3", TwipsRect(1080, 1440, 2415, 375));
    EnableLinkBox(*ui_.Text3, false);
    // The text after the font: laid out in the default font first, the kana
    // would send Qt searching every fallback font for them.
    ui_.Text3->setText(u"URLの入力場所"_s);
    RefuseInputMethod(*ui_.Text3); // an address is typed as it is, not composed
    // As long an address as a browser follows; a longer paste is refused
    // with a message, never cut without a word.
    ui_.Text3->setMaxLength(kMaxLinkUnits);
    describe(ui_.Text3, u"ＵＲＬの入力"_s, {});

    ui_.Label4 = makeSwatch(client, u"Label4", TwipsRect(3660, 1440, 1095, 495), u"開始色"_s,
                            u"グラデの開始色"_s);
    SetLabelColours(*ui_.Label4, ColourOf(kStartUpStart), InverseColourOf(kStartUpStart));
    ui_.Label5 = makeSwatch(client, u"Label5", TwipsRect(4860, 1440, 1095, 495), u"終了色"_s,
                            u"グラデの終了色"_s);
    SetLabelColours(*ui_.Label5, ColourOf(kStartUpEnd), InverseColourOf(kStartUpEnd));

    // Before the list is made: its name, not its chosen entry, is what a
    // screen reader hears.
    InstallSizeListAccessibility();
    ui_.Combo1 = place(new QComboBox(ui_.Frame1), u"Combo1", TwipsRect(360, 240, 735, 300));
    setFontBeforeThePopup(*ui_.Combo1, pGothic9);
    {
        // QComboBox chooses its first entry inside the first addItem; start-up's
        // choice must be the first Click, so fill it silently and choose none.
        const QSignalBlocker quiet(ui_.Combo1);
        ui_.Combo1->addItems(
            {QString::fromUtf16(kNoSize), u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s});
        ui_.Combo1->setCurrentIndex(-1);
    }
    describe(ui_.Combo1, {}, u"文字サイズ"_s);
    ui_.Combo1->setAccessibleDescription(u"文字サイズ"_s);

    // Each decoration shows its caption in the style it switches on.
    const QString decorations[] = {u"太字"_s, u"斜体"_s, u"下線"_s, u"取消"_s};
    const char16_t* decorationNames[] = {u"Check1_1", u"Check1_2", u"Check1_3", u"Check1_4"};
    const int decorationX[] = {1560, 2720, 3880, 5040};
    for (int i = 0; i < 4; ++i) {
        QCheckBox* box =
            makeCheckBox(client, decorationNames[i], TwipsRect(decorationX[i], 2160, 975, 255),
                         decorations[i], {});
        QFont font = pGothic9;
        font.setBold(i == 0);
        font.setItalic(i == 1);
        font.setUnderline(i == 2);
        font.setStrikeOut(i == 3);
        box->setFont(font);
        ui_.Check1[static_cast<std::size_t>(i)] = box;
    }

    ui_.Check3 = makeCheckBox(client, u"Check3", TwipsRect(360, 2880, 1215, 375), u"背景色有り"_s,
                              u"背景色ををＯＮ/ＯＦＦ"_s);

    ui_.Option1Group = new QButtonGroup(&form_);
    const QString modes[] = {u"通常背景"_s, u"反転背景"_s};
    const char16_t* modeNames[] = {u"Option1_1", u"Option1_2"};
    const int modeX[] = {1800, 4680};
    for (int i = 0; i < 2; ++i) {
        auto* button = place(new QRadioButton(modes[i], client), modeNames[i],
                             TwipsRect(modeX[i], 2880, 1095, 375));
        describe(button, {}, modes[i]);
        button->setVisible(false);
        ui_.Option1Group->addButton(button, i + 1);
        ui_.Option1[static_cast<std::size_t>(i)] = button;
    }

    ui_.Label7 = makeSwatch(ui_.Frame2, u"Label7", TwipsRect(3000, 240, 1095, 495), u"背景色"_s,
                            u"グラデの背景色"_s);
    SetLabelColours(*ui_.Label7, ButtonFaceColour(), ButtonTextColour());
    ui_.Label7->setVisible(false);

    setTabOrder();
}

void Form1Layout::setTabOrder() {
    // Ascending tab index; the swatches after the controls of their row,
    // Label7 after the mode buttons. Frames and preview cells take no focus.
    // Of the mode buttons only the chosen one is a tab stop (followChosenMode).
    QWidget* const order[] = {ui_.Text1,      ui_.Text2,      ui_.Check2,    ui_.Text3,
                              ui_.Label4,     ui_.Label5,     ui_.Combo1,    ui_.Check1[0],
                              ui_.Check1[1],  ui_.Check1[2],  ui_.Check1[3], ui_.Check3,
                              ui_.Option1[1], ui_.Option1[0], ui_.Label7};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        QWidget::setTabOrder(order[i], order[i + 1]);
    }
    ui_.Text1->setFocus(Qt::OtherFocusReason);
}

void Form1Layout::createPreviewCells() {
    PreviewCell* first = ui_.Label6[0];
    for (int i = 2; i <= 30; ++i) {
        // A copy of cell 1: same top, size, font, colours, no border, no caption.
        auto* cell = new PreviewCell(first->parentWidget());
        cell->setObjectName(u"Label6_"_s + QString::number(i));
        cell->setGeometry(PixelsOf((i - 1) * kCellWidth + kCellX), first->y(), first->width(),
                          first->height());
        cell->setFont(first->font());
        cell->setAlignment(first->alignment());
        cell->setColours(first->backgroundAsSet(), first->ink());
        cell->setAccessibleName(u"プレビュー "_s + QString::number(i));
        cell->setVisible(true);
        ui_.Label6[static_cast<std::size_t>(i - 1)] = cell;
    }
}

} // namespace honomitsu::window
