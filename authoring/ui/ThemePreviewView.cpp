/*
 * Paints a theme mock-up in three layers: the background colour over the whole widget, then the
 * background picture placed by m_placement, then the book picture or a drawn white page pair inset
 * from the edges. Each setter stores its value and calls update(), so all drawing happens in
 * paintEvent.
 */
#include "ui/ThemePreviewView.h"

#include <QFileInfo>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

TThemePreviewView::TThemePreviewView(QWidget *parent)
    : QWidget(parent)
{
    setAutoFillBackground(false);
}

void TThemePreviewView::SetBackgroundColor(const QColor &colour)
{
    m_colour = colour;
    update();
}

void TThemePreviewView::SetBackgroundPicture(const QString &file, Placement placement)
{
    m_picture = file.isEmpty() || !QFileInfo(file).isFile() ? QImage() : QImage(file);
    m_placement = placement;
    update();
}

void TThemePreviewView::ClearBackgroundPicture()
{
    m_picture = QImage();
    update();
}

void TThemePreviewView::SetBookPicture(const QString &file)
{
    m_book = QFileInfo(file).isFile() ? QImage(file) : QImage();
    update();
}

void TThemePreviewView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect view = rect();
    painter.fillRect(view, m_colour);
    if (!m_picture.isNull()) {
        const QSize size = m_picture.size();
        switch (m_placement) {
        case Center:
            // A picture larger than the view gets negative offsets and is cut evenly on both
            // sides: 600×400 in 480×300 starts at (-60, -50).
            painter.drawImage(QRect(QPoint((view.width() - size.width()) / 2, (view.height() - size.height()) / 2), size),
                              m_picture);
            break;
        case Tile:
            painter.drawTiledPixmap(view, QPixmap::fromImage(m_picture));
            break;
        case Stretch:
            painter.drawImage(view, m_picture);
            break;
        case Fit:
        case Fill: {
            // Fit shows the whole picture, Fill fills the view's width.
            const QSize scaled = m_placement == Fit ? size.scaled(view.size(), Qt::KeepAspectRatio)
                                                    : size.scaled(view.width(), size.height() * view.width()
                                                                                    / std::max(1, size.width()),
                                                                  Qt::IgnoreAspectRatio);
            // A 100×200 picture in 480×300 becomes 150×300 at x 165 with Fit, and 480×960 at y
            // -330 with Fill; max(1, …) keeps a zero-width picture from dividing by zero.
            painter.drawImage(QRect(QPoint((view.width() - scaled.width()) / 2, (view.height() - scaled.height()) / 2),
                                    scaled),
                              m_picture);
            break;
        }
        }
    }
    // In a 480×300 view this gives a 320×203 rectangle from (80, 37).
    const QRect book = view.adjusted(view.width() / 6, view.height() / 8, -view.width() / 6, -view.height() / 5);
    if (!m_book.isNull()) {
        painter.drawImage(book, m_book);
    } else {
        painter.fillRect(book, Qt::white);
        painter.setPen(QColor(200, 200, 200));
        painter.drawRect(book);
        // The vertical line through the centre stands for the spine between the two pages.
        painter.drawLine(book.center().x(), book.top(), book.center().x(), book.bottom());
    }
}
