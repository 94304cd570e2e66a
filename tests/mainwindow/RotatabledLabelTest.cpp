/*
 * Tests the rotated label in three layers: the free function RotatedTextGeometry, which from a
 * centre, a text width and height and an angle gives the point where drawing starts and the four
 * corners of a background box; TLabelStyle, which holds the angle, the 3D style, shade colours and
 * offsets and calls OnChange when a change would show; and the TRotatabledLabel widget, which
 * paints through both.
 */
#include "ui/RotatabledLabel.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

TEST(RotatedLabelGeometry, TextStartsSoThatItIsCentred)
{
    // Every case centres a 40 by 14 text on (50, 30); at 0 the origin lies half the width left and
    // half the height up, (30, 23), and at 45 the turned halves are cut to whole pixels, 14 and 4.
    const struct { int angle; QPoint origin; } cases[] = {
        {0, {50 - 20, 30 - 7}},    // W 40, H 14
        {90, {50 - 7, 30 + 20}},   // reads upwards: starts bottom left
        {180, {50 + 20, 30 + 7}},
        {270, {50 + 7, 30 - 20}},  // reads downwards: starts top right
        {45, {50 - 14 - 4, 30 + 14 - 4}}};
    for (const auto &c : cases)
        EXPECT_EQ(RotatedTextGeometry(50, 30, 40, 14, c.angle).Origin, c.origin) << c.angle;
}

TEST(RotatedLabelGeometry, BackgroundBoxIsTenWiderAndSevenHigherAndTurns)
{
    // The box is 40 + 10 = 50 by 14 + 7 = 21; halves 25 and 10 (10.5 cut) around (50, 30) give x
    // from 25 to 75 and y from 20 to 40.
    const auto flat = RotatedTextGeometry(50, 30, 40, 14, 0).Box;
    EXPECT_EQ(flat[0], QPoint(25, 20));   // halves of 50 x 21, cut
    EXPECT_EQ(flat[1], QPoint(75, 20));
    EXPECT_EQ(flat[2], QPoint(75, 40));
    EXPECT_EQ(flat[3], QPoint(25, 40));
    // At 270 the box turns: around (11, 100) its 21-high side now spans x 1 to 21 and its 50-long
    // side y 75 to 125.
    const auto turned = RotatedTextGeometry(11, 100, 40, 14, 270).Box;
    EXPECT_EQ(turned[0], QPoint(21, 75));
    EXPECT_EQ(turned[2], QPoint(1, 125));
}

TEST(LabelStyle, AngleOutsideAFullTurnBecomesZero)
{
    // Setting 45 first shows that an out-of-range angle becomes zero instead of keeping the
    // earlier value.
    const struct { int in, out; } cases[] = {{270, 270}, {359, 359}, {360, 0}, {-90, 0}, {720, 0}, {0, 0}};
    for (const auto &c : cases) {
        TLabelStyle s;
        s.SetAngle(45);
        s.SetAngle(c.in);
        EXPECT_EQ(s.Angle(), c.out) << c.in;
    }
}

TEST(LabelStyle, LeftTopShadeIsHeldWhileSetAndComesBack)
{
    TLabelStyle s;
    s.SetAShadeLeftTop(QColor(0x10, 0x20, 0x30));
    // While the flag is set the getter gives white whatever is stored, a write is dropped, and
    // clearing the flag brings back the earlier colour.
    s.SetAShadeLTSet(true);
    EXPECT_EQ(s.AShadeLeftTop(), QColor(Qt::white));
    s.SetAShadeLeftTop(Qt::red);  // ignored while set
    EXPECT_EQ(s.AShadeLeftTop(), QColor(Qt::white));
    s.SetAShadeLTSet(false);
    EXPECT_EQ(s.AShadeLeftTop(), QColor(0x10, 0x20, 0x30));
}

TEST(LabelStyle, WhichWritersRepaint)
{
    int changes = 0;
    TLabelStyle s;
    s.OnChange = [&] { ++changes; };
    // Under the default raised style offsets do not show, so no OnChange; after the switch to
    // shadowed each offset write repaints.
    s.SetAHShadeOffSet(7);  // raised style: offsets do not show
    s.SetAVShadeOffSet(2);
    EXPECT_EQ(changes, 0);
    s.SetAStyle3D(A3dShadowed);
    EXPECT_EQ(changes, 1);
    s.SetAHShadeOffSet(3);
    EXPECT_EQ(changes, 2);

    // Turning the white left-top shade on repaints only a raised or sunk
    // style whose own colour was not white already.
    TLabelStyle r;
    int rc = 0;
    r.OnChange = [&] { ++rc; };
    // The default left-top colour is already white, so turning the white shade on changes nothing
    // visible.
    r.SetAShadeLTSet(true);
    EXPECT_EQ(rc, 0);
    r.SetAShadeLTSet(false);
    r.SetAShadeLeftTop(Qt::blue);
    rc = 0;
    r.SetAShadeLTSet(true);
    EXPECT_EQ(rc, 1);
}

TEST(LabelStyle, CopyTakesEveryValue)
{
    TLabelStyle source;
    source.SetAngle(270);
    source.SetAStyle3D(A3dShadowed);
    source.SetAShadeRightBottom(Qt::green);
    source.SetAHShadeOffSet(2);
    source.SetAVShadeOffSet(3);
    TLabelStyle copy;
    int changes = 0;
    copy.OnChange = [&] { ++changes; };
    copy.CopyFrom(source);
    EXPECT_EQ(copy.Angle(), 270);
    EXPECT_EQ(copy.AStyle3D(), A3dShadowed);
    EXPECT_EQ(copy.AShadeRightBottom(), QColor(Qt::green));
    EXPECT_EQ(copy.AHShadeOffSet(), 2);
    EXPECT_EQ(copy.AVShadeOffSet(), 3);
    // Only at least one call is required, not one per copied value.
    EXPECT_GE(changes, 1);
}

TEST(RotatabledLabelWidget, OpaqueLabelPaintsTurnedBackgroundAndDropsItsShade)
{
    TRotatabledLabel label;
    label.setText("Chapter");
    label.resize(23, 120);
    label.LabelStyle().SetAngle(270);
    label.SetMyTransparent(false);
    QPalette p = label.palette();
    p.setColor(QPalette::Window, QColor(200, 0, 0));
    p.setColor(QPalette::WindowText, Qt::black);
    label.setPalette(p);
    EXPECT_EQ(label.LabelStyle().AStyle3D(), A3dRaised);

    QImage image(label.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    // Without DrawWindowBackground only the label's own painting reaches the white image; painting
    // an opaque turned label also sets its style to A3dNormal.
    label.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);  // no background fill
    EXPECT_EQ(label.LabelStyle().AStyle3D(), A3dNormal);
    // The cosine and sine used for 270 degrees are 0 and -1.
    EXPECT_NEAR(label.PaintedCos(), 0.0, 1e-9);
    EXPECT_NEAR(label.PaintedSin(), -1.0, 1e-9);
    // The box stands upright: its long side runs down the label's middle.
    const QFontMetrics metrics(label.font());
    // The label is 23 by 120, so its middle is (11, 60); the box is font height + 7 across and
    // text advance + 10 long, so one pixel inside its side and end is red and two past its end is
    // white.
    const int halfBoxWidth = (metrics.height() + 7) / 2;
    const int halfBoxLength = (metrics.horizontalAdvance("Chapter") + 10) / 2;
    EXPECT_EQ(image.pixelColor(11 - halfBoxWidth + 1, 60), QColor(200, 0, 0));
    EXPECT_EQ(image.pixelColor(11, 60 - halfBoxLength - 2), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(11, 60 - halfBoxLength + 1), QColor(200, 0, 0));
}

} // namespace
