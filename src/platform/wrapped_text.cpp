#include "platform/wrapped_text.h"

#include <QAbstractTextDocumentLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QtMath>
#include <algorithm>

namespace honomitsu::platform {

WrappedText::WrappedText(const QString& text, int widest, QWidget* parent)
    : QWidget(parent), widest_(widest) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAccessibleName(text);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document_.setDefaultTextOption(option);
    document_.setDocumentMargin(0);
    document_.setPlainText(text);
}

void WrappedText::layOut(int width) const {
    document_.setDefaultFont(font());
    document_.setTextWidth(width);
}

int WrappedText::heightForWidth(int width) const {
    layOut(std::max(width, 1));
    return qCeil(document_.size().height());
}

QSize WrappedText::sizeHint() const {
    // As wide as the longest line, up to the widest the box may be.
    layOut(-1);
    const int width = std::min(qCeil(document_.idealWidth()) + 1, widest_);
    return {width, heightForWidth(width)};
}

QSize WrappedText::minimumSizeHint() const {
    return sizeHint();
}

void WrappedText::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    layOut(width());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    context.palette.setColor(QPalette::Text, palette().color(QPalette::WindowText));
    document_.documentLayout()->draw(&painter, context);
}

void WrapMessageText(QMessageBox& box) {
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (label == nullptr || grid == nullptr || grid->indexOf(label) < 0) {
        return; // another Qt's message box: its own label it is
    }
    QScreen* screen = box.screen() != nullptr ? box.screen() : QGuiApplication::primaryScreen();
    // Room for the icon, the margins and a window frame beside the text.
    const int screenWidth = screen != nullptr ? screen->availableGeometry().width() : 800;
    const int widest = std::clamp(screenWidth - 160, 120, 640);
    auto* text = new WrappedText(label->text(), widest, &box);
    text->setPalette(label->palette());
    text->setFont(label->font());
    delete grid->replaceWidget(label, text);
    label->hide();
}

} // namespace honomitsu::platform
