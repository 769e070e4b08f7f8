// The グラデーション dialog: its controls, and the draft they edit.
#include "window/stops_dialog.h"

#include "generator/palettes.h"
#include "platform/common_dialog.h"
#include "window/input_method_refusal.h"
#include "window/swatch.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace honomitsu::window {

using namespace Qt::StringLiterals;

namespace {

// The spaces in the order of MixSpace, by the names users know them by.
constexpr const char16_t* kSpaceNames[] = {u"RGB", u"HSL", u"HSV", u"OKLab", u"OKLCH"};
constexpr int kSelectedColourFlag = 1; // the colour dialog opens with Color selected

// A small square of a colour typed as hex, empty while the text is no colour.
QPixmap chipOf(const QString& hex) {
    const std::optional<Rgb> colour = ParseHexColour(hex);
    QPixmap chip(16, 16);
    chip.fill(colour ? ColourOf(*colour) : QColor(Qt::transparent));
    return chip;
}

QString positionWords(const QString& position) {
    return position.trimmed().isEmpty() ? u"均等"_s : position.trimmed() + u" %"_s;
}

} // namespace

// The combos and the list are filled before wireControls connects anything, so opening the dialog
// edits no draft and hands nothing to apply_ before the user has touched a control.
StopsDialog::StopsDialog(const ColourStops& stops, Apply apply,
                         platform::CommonDialog& commonDialog, QWidget* owner)
    : QDialog(owner), draft_(DraftOf(stops)), apply_(std::move(apply)),
      commonDialog_(commonDialog) {
    setObjectName(u"StopsDialog"_s);
    setWindowTitle(u"グラデーション"_s);
    setModal(true);
    makeControls();
    // Both combos are indexed by the enum's value, so their entries must stay in the order of
    // MixSpace and HueDirection; the handlers in wireControls cast the index straight back.
    spaceCombo_->setCurrentIndex(static_cast<int>(draft_.space));
    hueCombo_->setCurrentIndex(static_cast<int>(draft_.hue));
    hueCombo_->setEnabled(HasHue(draft_.space));
    showList(0);
    wireControls();
}

void StopsDialog::makeControls() {
    auto* layout = new QVBoxLayout(this);

    auto* listLabel = new QLabel(u"色の並び(&T):"_s, this);
    stopList_ = new QListWidget(this);
    stopList_->setObjectName(u"stopList"_s);
    stopList_->setAccessibleName(u"色の並び"_s);
    listLabel->setBuddy(stopList_);
    layout->addWidget(listLabel);
    layout->addWidget(stopList_);

    auto* rowButtons = new QHBoxLayout;
    const auto button = [this, rowButtons](const char16_t* name, const QString& caption) {
        auto* made = new QPushButton(caption, this);
        made->setObjectName(QString::fromUtf16(name));
        made->setAutoDefault(false); // Return in a box is OK, never 追加
        rowButtons->addWidget(made);
        return made;
    };
    addButton_ = button(u"addStop", u"追加(&A)"_s);
    upButton_ = button(u"moveUp", u"上へ(&U)"_s);
    downButton_ = button(u"moveDown", u"下へ(&D)"_s);
    removeButton_ = button(u"removeStop", u"削除(&R)"_s);
    layout->addLayout(rowButtons);

    auto* form = new QFormLayout;
    paletteCombo_ = new QComboBox(this);
    paletteCombo_->setObjectName(u"palette"_s);
    // The first entry is no palette: the stops as they are.
    paletteCombo_->addItem(u"（選ばない）"_s);
    // Palette i lands on row i + 1, behind the entry for none. The palette handler takes the one
    // off again and choosePalette adds it back.
    for (const Palette& palette : Palettes()) {
        paletteCombo_->addItem(QString::fromUtf16(palette.japanese.data(),
                                                  static_cast<qsizetype>(palette.japanese.size())));
    }
    form->addRow(u"パレット(&L):"_s, paletteCombo_);

    colourEdit_ = new QLineEdit(this);
    colourEdit_->setObjectName(u"stopColour"_s);
    colourEdit_->setMaxLength(7);
    colourEdit_->setPlaceholderText(u"RRGGBB"_s);
    // Hex digits and a percentage are typed as they are, not composed.
    RefuseInputMethod(*colourEdit_);
    colourButton_ = new QPushButton(u"色を選ぶ…(&O)"_s, this);
    colourButton_->setObjectName(u"pickColour"_s);
    colourButton_->setAutoDefault(false);
    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(colourEdit_);
    colourRow->addWidget(colourButton_);
    form->addRow(u"色(&C):"_s, colourRow);
    // QFormLayout gives a label no buddy when its field is a layout, so the box is named here;
    // otherwise the label's Alt+C would lead nowhere.
    if (auto* label = qobject_cast<QLabel*>(form->labelForField(colourRow))) {
        label->setBuddy(colourEdit_);
    }

    positionEdit_ = new QLineEdit(this);
    positionEdit_->setObjectName(u"stopPosition"_s);
    positionEdit_->setPlaceholderText(u"空欄なら均等"_s);
    RefuseInputMethod(*positionEdit_);
    positionEdit_->setToolTip(
        u"0 から 100 までの % (小数は 2 桁まで)。空欄なら前後の色の間に均等に並びます。"_s);
    form->addRow(u"位置 %(&P):"_s, positionEdit_);

    spaceCombo_ = new QComboBox(this);
    spaceCombo_->setObjectName(u"mixSpace"_s);
    for (const char16_t* name : kSpaceNames) {
        spaceCombo_->addItem(QString::fromUtf16(name));
    }
    form->addRow(u"色空間(&S):"_s, spaceCombo_);

    hueCombo_ = new QComboBox(this);
    hueCombo_->setObjectName(u"hueDirection"_s);
    hueCombo_->addItems({u"近い方を回る"_s, u"遠い方を回る"_s});
    hueCombo_->setToolTip(u"色相を持つ色空間 (HSL, HSV, OKLCH) で、色相環のどちら回りに進むか"_s);
    form->addRow(u"色相(&H):"_s, hueCombo_);
    layout->addLayout(form);

    errorLabel_ = new QLabel(this);
    errorLabel_->setObjectName(u"stopsError"_s);
    errorLabel_->setWordWrap(true);
    // The errors quote what the user typed. As plain text, a typed tag shows as it is and is not
    // read as rich text.
    errorLabel_->setTextFormat(Qt::PlainText);
    QPalette errorPalette = errorLabel_->palette();
    errorPalette.setColor(QPalette::WindowText, Qt::darkRed);
    errorLabel_->setPalette(errorPalette);
    errorLabel_->hide();
    layout->addWidget(errorLabel_);

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons_->button(QDialogButtonBox::Ok)->setText(u"OK"_s);
    buttons_->button(QDialogButtonBox::Cancel)->setText(u"キャンセル"_s);
    layout->addWidget(buttons_);
}

// The edits share one path: change draft_, bring the controls up to date, then call draftChanged.
// OK only closes the dialog, as stops that read whole have already gone to apply_ while the user
// worked.
void StopsDialog::wireControls() {
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(stopList_, &QListWidget::currentRowChanged, this, [this] { showSelectedStop(); });
    connect(addButton_, &QPushButton::clicked, this, [this] { addStop(); });
    connect(removeButton_, &QPushButton::clicked, this, [this] { removeStop(); });
    connect(upButton_, &QPushButton::clicked, this, [this] { moveStop(-1); });
    connect(downButton_, &QPushButton::clicked, this, [this] { moveStop(1); });
    connect(colourButton_, &QPushButton::clicked, this, [this] { pickColour(); });
    // textEdited, unlike textChanged, stays silent when setText fills the box. showSelectedStop
    // can thus show another stop without its text being written back as an edit.
    connect(colourEdit_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int index = selectedStop();
        draft_.colours[static_cast<std::size_t>(index)] = text;
        writeRow(index);
        draftChanged();
    });
    connect(positionEdit_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int index = selectedStop();
        if (!isMiddle(index)) {
            return;
        }
        // positions holds the middle stops alone, so it runs one behind colours: of five colours,
        // the stop at row 2 has its position at index 1. The ends have no entry, hence the check
        // above.
        draft_.positions[static_cast<std::size_t>(index - 1)] = text;
        writeRow(index);
        draftChanged();
    });
    connect(spaceCombo_, &QComboBox::currentIndexChanged, this, [this](int index) {
        draft_.space = static_cast<MixSpace>(index);
        hueCombo_->setEnabled(HasHue(draft_.space));
        draftChanged();
    });
    connect(hueCombo_, &QComboBox::currentIndexChanged, this, [this](int index) {
        draft_.hue = static_cast<HueDirection>(index);
        draftChanged();
    });
    connect(paletteCombo_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index > 0) {
            choosePalette(index - 1);
        }
    });
}

// Refills the whole list, as the names in the rows depend on the number and order of stops.
// Clearing and filling move the current row, and the handler would then read a half-built list; so
// signals are blocked and showSelectedStop is called by hand at the end.
void StopsDialog::showList(int selected) {
    const QSignalBlocker blocker(stopList_);
    stopList_->clear();
    for (std::size_t i = 0; i < draft_.colours.size(); ++i) {
        stopList_->addItem(QString());
        writeRow(static_cast<int>(i));
    }
    stopList_->setCurrentRow(selected);
    showSelectedStop();
}

void StopsDialog::showSelectedStop() {
    const int index = selectedStop();
    const bool middle = isMiddle(index);
    colourEdit_->setText(draft_.colours[static_cast<std::size_t>(index)]);
    colourEdit_->setAccessibleName(
        StopName(static_cast<std::size_t>(index), draft_.colours.size()) + u"の色"_s);
    positionEdit_->setText(middle       ? draft_.positions[static_cast<std::size_t>(index - 1)]
                           : index == 0 ? u"0"_s
                                        : u"100"_s);
    // The start stays at 0 % and the end at 100 %.
    positionEdit_->setReadOnly(!middle);
    positionEdit_->setEnabled(middle);
    upButton_->setEnabled(middle && index > 1);
    // A stop moves only among the middle ones. Of five colours, rows 1 to 3 are middle: row 1
    // cannot go up, and row 3 cannot go down, since 3 + 2 is not less than 5.
    downButton_->setEnabled(middle && index + 2 < static_cast<int>(draft_.colours.size()));
    removeButton_->setEnabled(middle);
    colourButton_->setIcon(chipOf(colourEdit_->text()));
}

void StopsDialog::writeRow(int index) {
    QListWidgetItem* item = stopList_->item(index);
    const std::size_t at = static_cast<std::size_t>(index);
    const QString name = StopName(at, draft_.colours.size());
    const QString position = isMiddle(index) ? positionWords(draft_.positions[at - 1])
                             : index == 0    ? u"0 %"_s
                                             : u"100 %"_s;
    // A colour that reads is shown as the markup writes it; one that does
    // not yet, as typed.
    const std::optional<Rgb> rgb = ParseHexColour(draft_.colours[at]);
    const QString colour =
        rgb ? QString::fromStdU16String(HexColourText(*rgb)) : draft_.colours[at].trimmed();
    // One arg call with three texts replaces all the places at once, so a %2 typed as a colour is
    // shown and not filled in.
    item->setText(u"%1　%2　%3"_s.arg(name, colour, position));
    // Heard as: the stop, its colour spelt as hex text, its position.
    item->setData(Qt::AccessibleTextRole, u"%1、色 %2、位置 %3"_s.arg(name, colour, position));
    item->setIcon(chipOf(colour));
    if (index == selectedStop()) {
        colourButton_->setIcon(chipOf(colour));
    }
}

// The last step of each edit. A draft that does not read disables OK and leaves the stops last
// handed to apply_ in force; a later edit that reads enables OK again and hides the error.
void StopsDialog::draftChanged() {
    {
        // Any change of the user's own makes the stops no palette's.
        const QSignalBlocker blocker(paletteCombo_);
        paletteCombo_->setCurrentIndex(0);
    }
    const DraftReading reading = ReadDraft(draft_);
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(reading.stops.has_value());
    errorLabel_->setText(reading.error);
    errorLabel_->setAccessibleName(reading.error);
    errorLabel_->setVisible(!reading.error.isEmpty());
    if (reading.stops) {
        apply_(*reading.stops);
    }
}

// index counts from 0 in Palettes(), one less than the combo's row. The whole draft is replaced,
// so stops the user had typed are gone.
void StopsDialog::choosePalette(int index) {
    draft_ = DraftOf(Palettes()[static_cast<std::size_t>(index)].stops);
    {
        // currentIndexChanged also fires when code sets the index. Unblocked, each of these two
        // could run draftChanged on its own and apply the palette before the list shows it.
        const QSignalBlocker spaceBlocker(spaceCombo_);
        const QSignalBlocker hueBlocker(hueCombo_);
        spaceCombo_->setCurrentIndex(static_cast<int>(draft_.space));
        hueCombo_->setCurrentIndex(static_cast<int>(draft_.hue));
    }
    hueCombo_->setEnabled(HasHue(draft_.space));
    showList(0);
    draftChanged();
    // Still showing the palette's name: the stops are the palette's until
    // the user changes one.
    const QSignalBlocker blocker(paletteCombo_);
    // draftChanged has just put the combo back on row 0, so this must come after it, and blocked,
    // or choosePalette would run again.
    paletteCombo_->setCurrentIndex(index + 1);
}

void StopsDialog::addStop() {
    // A new stop goes after the selected one (before the end when the end is
    // selected), spread evenly, in the colour of the stop it follows.
    const int after = std::min(selectedStop(), static_cast<int>(draft_.colours.size()) - 2);
    // With three colours and the end selected, after is min(2, 1) = 1: the new stop goes in at 2,
    // copies colour 1, and its empty position goes in at 1. The end moves to 3 and stays last.
    const std::size_t at = static_cast<std::size_t>(after + 1);
    draft_.colours.insert(draft_.colours.begin() + static_cast<std::ptrdiff_t>(at),
                          draft_.colours[at - 1]);
    draft_.positions.insert(draft_.positions.begin() + static_cast<std::ptrdiff_t>(at - 1),
                            QString());
    showList(after + 1);
    draftChanged();
    colourEdit_->setFocus();
    colourEdit_->selectAll();
}

void StopsDialog::removeStop() {
    const int index = selectedStop();
    // The start and the end stay, so the draft keeps at least two colours, which addStop and
    // ReadDraft count on.
    if (!isMiddle(index)) {
        return;
    }
    const std::size_t at = static_cast<std::size_t>(index);
    draft_.colours.erase(draft_.colours.begin() + static_cast<std::ptrdiff_t>(at));
    draft_.positions.erase(draft_.positions.begin() + static_cast<std::ptrdiff_t>(at - 1));
    // The same row now holds the stop that followed. Removing row 2 of four leaves three, and row
    // 2 is then the end, so the index stays valid.
    showList(index);
    draftChanged();
    stopList_->setFocus();
}

// by is -1 for up and 1 for down. Both places must be middle stops, so a colour never trades with
// the start or the end.
void StopsDialog::moveStop(int by) {
    const int index = selectedStop();
    const int to = index + by;
    if (!isMiddle(index) || !isMiddle(to)) {
        return;
    }
    // The colours change places and the positions stay where they are, so
    // a move never turns a good order of positions into a bad one.
    std::swap(draft_.colours[static_cast<std::size_t>(index)],
              draft_.colours[static_cast<std::size_t>(to)]);
    showList(to);
    draftChanged();
}

// Opens the colour dialog on the stop's colour, or on a default Rgb when the text does not read.
// If ShowColor returns false, the draft stays untouched.
void StopsDialog::pickColour() {
    const int index = selectedStop();
    const std::optional<Rgb> colour =
        ParseHexColour(draft_.colours[static_cast<std::size_t>(index)]);
    commonDialog_.Flags = kSelectedColourFlag;
    commonDialog_.Color = ColourValueOf(colour.value_or(Rgb{}));
    if (!commonDialog_.ShowColor(this)) {
        return;
    }
    const QColor chosen = ColourOfValue(commonDialog_.Color);
    draft_.colours[static_cast<std::size_t>(index)] =
        QString::fromStdU16String(HexColourText({chosen.red(), chosen.green(), chosen.blue()}));
    // Setting the box's text raises no textEdited, so the row, the box and the apply step are each
    // called for here.
    writeRow(index);
    showSelectedStop();
    draftChanged();
}

// currentRow is -1 while no row is current; that counts as the start. Callers index colours with
// the result unchecked, as the draft has at least two.
int StopsDialog::selectedStop() const {
    return std::max(stopList_->currentRow(), 0);
}

// True for the stops that can be moved, removed and given a position: of three colours, row 1
// alone.
bool StopsDialog::isMiddle(int index) const {
    return index > 0 && index + 1 < static_cast<int>(draft_.colours.size());
}

} // namespace honomitsu::window
