// SPDX-License-Identifier: BSD-3-Clause
// What a screen reader is told as the colour button and its palette are used: each swatch the keyboard
// reaches, the swatch picked, the button's new colour. Runs with accessibility active (an AT-SPI bus); Qt
// sends no accessibility event otherwise.
#include "ColorButtonFixture.h"
#include "TrelvoTestSupport.h"

#include <QAccessible>
#include <QSignalSpy>

#include <vector>

namespace {

using namespace ColorTest;

struct Heard
{
    QAccessible::Event type;
    QString text; // a swatch's name; the button's description
    bool selected;
};

std::vector<Heard> &Events()
{
    static std::vector<Heard> events;
    return events;
}

QObject *&Grid()
{
    static QObject *grid = nullptr;
    return grid;
}

QObject *&Button()
{
    static QObject *button = nullptr;
    return button;
}

// The swatches the grid names, the grid's own focus (said before its swatch, or a screen reader would end
// on "Colour palette" rather than the colour) and the button's description changes.
void Record(QAccessibleEvent *event)
{
    QAccessibleInterface *face = event->accessibleInterface();
    if (!face)
        return;
    if (event->object() == Grid() && event->child() >= 0)
        Events().push_back({event->type(), face->text(QAccessible::Name), bool(face->state().selected)});
    else if (event->object() == Grid() && event->type() == QAccessible::Focus)
        Events().push_back({event->type(), QStringLiteral("(the grid)"), false});
    else if (event->object() == Grid() && event->type() == QAccessible::TableModelChanged)
        Events().push_back({event->type(), QString::number(face->childCount()), false});
    else if (event->object() == Button() && event->type() == QAccessible::DescriptionChanged)
        Events().push_back({event->type(), face->text(QAccessible::Description), false});
}

std::vector<QString> TextsOf(QAccessible::Event type)
{
    std::vector<QString> texts;
    for (const Heard &heard : Events()) {
        if (heard.type == type)
            texts.push_back(heard.text);
    }
    return texts;
}

} // namespace

class TestColorButtonA11y : public QObject
{
    Q_OBJECT
private:
    PaletteButton m_host;

private Q_SLOTS:
    void initTestCase()
    {
        TrelvoTest::InstallWarningTrap();
        QAccessible::installUpdateHandler(&Record);
    }

    void cleanupTestCase() { QAccessible::installUpdateHandler(nullptr); }

    void init()
    {
        m_host.Build();
        QTRY_VERIFY2(QAccessible::isActive(), "accessibility never became active: no AT-SPI bus?");
        Button() = m_host.button.data();
        Grid() = Swatches(*m_host.action);
        Events().clear();
    }

    void cleanup()
    {
        Button() = nullptr;
        Grid() = nullptr;
        m_host.Destroy();
        TrelvoTest::CheckNothingLeftBehind();
    }

    // Opened on orange, the keyboard walks the palette: each swatch it reaches is said, an arrow that
    // cannot move (Up from the main row) says nothing, and Enter's pick is said as the selected swatch and
    // as the button's new colour.
    void keyboardWalkIsHeard()
    {
        m_host.button->SetColor(QColor(0xFF, 0x80, 0x00));
        Events().clear();
        QSignalSpy changed(m_host.button.data(), &CTrelvoWidget_ColorButton::ColorChanged);
        QTestEventList f4;
        f4.addKeyClick(Qt::Key_F4);
        WithMenuOpen(
            *m_host.button,
            [&] {
                // Said once the grid has the keyboard, after Qt has said the grid itself.
                QTRY_COMPARE(TextsOf(QAccessible::Focus).size(), size_t(2));
                PressInPopup(KeyClicks(
                    {Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up, Qt::Key_Up, Qt::Key_Down, Qt::Key_Return}));
            },
            f4);
        const std::vector<QString> walked{"(the grid)",
                                          "Orange, #FF8000",
                                          "Yellow, #FFFF00",
                                          "Very pale yellow, #FFFFF0",
                                          "Very pale orange, #FFF0E6",
                                          "Orange, #FF8000",
                                          "Very pale orange, #FFF0E6"};
        QCOMPARE(TextsOf(QAccessible::Focus), walked);
        QCOMPARE(TextsOf(QAccessible::Selection), std::vector<QString>{"Very pale orange, #FFF0E6"});
        for (const Heard &heard : Events()) {
            if (heard.type == QAccessible::Selection)
                QVERIFY2(heard.selected, "the picked swatch is not the selected one yet");
        }
        QCOMPARE(TextsOf(QAccessible::DescriptionChanged), std::vector<QString>{"Very pale orange, #FFF0E6"});
        QCOMPARE(changed.count(), 1);
        QCOMPARE(m_host.button->GetColor(), QColor(0xFF, 0xF0, 0xE6));
    }

    // The announcements of a pick go out before ColorChanged: a host that deletes the button there, and
    // the palette and its grid with it, leaves them nothing to touch.
    void hostDeletesTheButtonOnAPick()
    {
        m_host.button->SetColor(QColor(0x80, 0x80, 0x80));
        Events().clear();
        QPointer<ColorButton> button = m_host.button.data();
        connect(button, &CTrelvoWidget_ColorButton::ColorChanged, this, [this] {
            m_host.button.reset();
        });
        QTestEventList f4;
        f4.addKeyClick(Qt::Key_F4);
        WithMenuOpen(
            *button,
            [&] {
                QTRY_COMPARE(TextsOf(QAccessible::Focus).size(), size_t(2));
                PressInPopup(KeyClicks({Qt::Key_Right, Qt::Key_Return}));
            },
            f4);
        QVERIFY(!button);
        QCOMPARE(TextsOf(QAccessible::Selection), std::vector<QString>{"Red, #FF0000"});
        QCOMPARE(TextsOf(QAccessible::DescriptionChanged), std::vector<QString>{"Red, #FF0000"});
        QTest::qWait(10); // an announcement still queued would run now
    }

    // A custom colour chosen since the last opening renumbers the swatches: a screen reader that kept them
    // is told to read them again, and only then.
    void newRecentColourRenumbersTheSwatches()
    {
        QTestEventList f4;
        f4.addKeyClick(Qt::Key_F4);
        const auto openAndClose = [&] {
            WithMenuOpen(
                *m_host.button,
                [] {
                    PressInPopup(KeyClicks({Qt::Key_Escape}));
                },
                f4);
            // Shown again before the X server has unmapped it, the popup draws a warning from Qt's xcb
            // platform.
            QTRY_VERIFY(!m_host.menu->windowHandle()->isExposed());
        };
        openAndClose();
        CTrelvoWidget_Color_Action::s_customColors = {qRgb(0x12, 0x34, 0x56)};
        openAndClose();
        openAndClose();
        QCOMPARE(TextsOf(QAccessible::TableModelChanged), std::vector<QString>{"61"});
    }

    // The host sets the colour: a screen reader on the button hears the new one, once for each change.
    void setColourIsHeard()
    {
        m_host.button->setAccessibleDescription(QStringLiteral("Outline of the part"));
        Events().clear(); // Qt's own word of the new form description
        m_host.button->SetColor(Qt::red);
        m_host.button->SetColor(Qt::red); // no change, nothing to say
        m_host.button->SetColor(QColor(0x12, 0x34, 0x56));
        m_host.button->SetColor(QColor());
        const std::vector<QString> heard{"Red, #FF0000. Outline of the part",
                                         "#123456. Outline of the part",
                                         "No colour. Outline of the part"};
        QCOMPARE(TextsOf(QAccessible::DescriptionChanged), heard);
    }
};

QTEST_MAIN(TestColorButtonA11y)
#include "tst_colorbutton_a11y.moc"
