// The mock-up of the player that the Themes tab and the icon editor draw a
// theme on: a background colour, an optional background picture placed as
// the book's background position says, and a picture of a book. The button
// pictures are child widgets placed by the owner.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

class TThemePreviewView : public QWidget
{
    Q_OBJECT
public:
    // The entries of the background position list.
    enum Placement { Center, Stretch, Fit, Fill, Tile };

    explicit TThemePreviewView(QWidget *parent = nullptr);

    void SetBackgroundColor(const QColor &colour);
    // An empty or unreadable file clears the picture.
    void SetBackgroundPicture(const QString &file, Placement placement);
    void ClearBackgroundPicture();
    // images/book.png of the program folder; a drawn page pair without it.
    void SetBookPicture(const QString &file);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_colour = Qt::gray;
    QImage m_picture;
    Placement m_placement = Stretch;
    QImage m_book;
};
