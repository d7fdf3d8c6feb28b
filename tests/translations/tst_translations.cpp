// SPDX-License-Identifier: BSD-3-Clause
// The library's translations loaded the way a host loads them: a QTranslator with the compiled .qm installed
// on the application before the widgets are made, then the texts read where the user reads them. The
// template is checked against the texts the code translates, so that a text changed on one side only fails.
#include "CompositeParts.h"
#include "TrelvoMenuDriver.h"
#include "TrelvoTestSupport.h"
#include "TrelvoWidget_Color.h"
#include "TrelvoWidget_GeometryValue.h"
#include "TrelvoWidget_InterpSpinBox.h"
#include "TrelvoWidget_ListPicking.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QTranslator>
#include <QVBoxLayout>
#include <QWindow>
#include <QXmlStreamReader>

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

namespace {

// Installed for as long as it lives, so that a failing row leaves the next one untranslated. No file: no
// translation, the texts of the code (the template's .qm cannot stand in: QTranslator refuses a catalogue
// without translations).
class InstalledTranslation
{
public:
    bool Load(const QString &file)
    {
        return file.isEmpty() || (m_translator.load(file) && QCoreApplication::installTranslator(&m_translator));
    }
    ~InstalledTranslation() { QCoreApplication::removeTranslator(&m_translator); }

private:
    QTranslator m_translator;
};

void HostDelete() { }

struct Message
{
    QString context;
    QString source;
    QString comment;
    bool operator<(const Message &other) const
    {
        return std::tie(context, source, comment) < std::tie(other.context, other.source, other.comment);
    }
    bool operator==(const Message &other) const
    {
        return std::tie(context, source, comment) == std::tie(other.context, other.source, other.comment);
    }
};

char *toString(const Message &message)
{
    return QTest::toString(message.context + QLatin1String(" / ") + message.source + QLatin1String(" / ")
                           + message.comment);
}

bool Show(QWidget &window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

} // namespace

class TstTranslations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { TrelvoTest::InstallWarningTrap(); }

    void cleanup() { TrelvoTest::CheckNothingLeftBehind(); }

    void geometryModeMenu_data()
    {
        QTest::addColumn<QString>("qm");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("German") << QStringLiteral(TRELVO_QM_GERMAN)
                                << QStringList{QStringLiteral("Radius:"), QStringLiteral("Durchmesser:")};
        QTest::newRow("none") << QString() << QStringList{QStringLiteral("Radius:"), QStringLiteral("Diameter:")};
    }

    // The radius/diameter button's menu, opened with a click on the button.
    void geometryModeMenu()
    {
        QFETCH(QString, qm);
        QFETCH(QStringList, entries);
        InstalledTranslation translation;
        QVERIFY(translation.Load(qm));
        QWidget window;
        auto *editor = new CTrelvoWidget_GeometryValue(&window);
        (new QVBoxLayout(&window))->addWidget(editor);
        editor->setRadiusDiameter(true);
        QVERIFY(Show(window));
        auto *mode = TrelvoTest::Part<QToolButton>(editor, CTrelvoWidget_GeometryValue::PartName::RadiusDiameter);
        QVERIFY(mode);
        QVERIFY(mode->isVisible());

        QString menuName;
        QStringList shown;
        const bool opened = TrelvoTest::WithMenu(
            [mode] {
                QTest::mouseClick(mode, Qt::LeftButton, {}, mode->rect().center());
            },
            [&](QMenu *menu) {
                menuName = menu->objectName();
                shown = TrelvoTest::EntryTexts(menu);
            });
        QVERIFY(opened);
        QCOMPARE(menuName, QLatin1String(CTrelvoWidget_GeometryValue::PartName::RadiusDiameterMenu));
        QCOMPARE(shown, entries);
    }

    void pickingListContextMenu_data()
    {
        QTest::addColumn<QString>("qm");
        QTest::addColumn<QString>("entry");
        QTest::newRow("German") << QStringLiteral(TRELVO_QM_GERMAN) << QStringLiteral("Löschen");
        QTest::newRow("none") << QString() << QStringLiteral("Delete");
    }

    // The context menu of a list with a deletion and no text of the host's, opened with a right click on an
    // item.
    void pickingListContextMenu()
    {
        QFETCH(QString, qm);
        QFETCH(QString, entry);
        InstalledTranslation translation;
        QVERIFY(translation.Load(qm));
        QWidget window;
        auto *list = new CTrelvoWidget_ListPicking(&window);
        (new QVBoxLayout(&window))->addWidget(list);
        list->addItem(QStringLiteral("Profile 1"));
        list->addItem(QStringLiteral("Profile 2"));
        list->SetDeleteCallback(&HostDelete);
        window.resize(240, 200);
        QVERIFY(Show(window));

        QWindow *handle = window.windowHandle();
        const QPoint at = list->viewport()->mapTo(&window, list->visualItemRect(list->item(1)).center());
        QStringList shown;
        const bool opened = TrelvoTest::WithMenu(
            [&] {
                QTest::mousePress(handle, Qt::RightButton, {}, at);
            },
            [&](QMenu *menu) {
                shown = TrelvoTest::EntryTexts(menu);
            });
        QTest::mouseRelease(handle, Qt::RightButton, {}, at);
        QVERIFY(opened);
        QCOMPARE(shown, QStringList{entry});
    }

    void colourPaletteButtons_data()
    {
        QTest::addColumn<QString>("qm");
        QTest::addColumn<QStringList>("custom");
        QTest::addColumn<QStringList>("pipette");
        QTest::newRow("German") << QStringLiteral(TRELVO_QM_GERMAN)
                                << QStringList{QStringLiteral("Eigene Farbe..."),
                                               QStringLiteral("Eine beliebige Farbe im Farbdialog wählen")}
                                << QStringList{QStringLiteral("Pipette"),
                                               QStringLiteral("Eine Farbe auf dem Bildschirm aufnehmen")};
        QTest::newRow("none") << QString()
                              << QStringList{QStringLiteral("Custom colour..."),
                                             QStringLiteral("Choose any colour in the colour dialog")}
                              << QStringList{QStringLiteral("Pipette"), QStringLiteral("Pick a colour on the screen")};
    }

    // The palette's two buttons: text and tool tip.
    void colourPaletteButtons()
    {
        QFETCH(QString, qm);
        QFETCH(QStringList, custom);
        QFETCH(QStringList, pipette);
        InstalledTranslation translation;
        QVERIFY(translation.Load(qm));
        CTrelvoWidget_Color_Palette palette;
        const auto shown = [&palette](const char *name) {
            auto *button = TrelvoTest::Part<QToolButton>(&palette, name);
            return button ? QStringList{button->text(), button->toolTip()} : QStringList();
        };
        QCOMPARE(shown(CTrelvoWidget_Color_Palette::PartName::CustomColor), custom);
        QCOMPARE(shown(CTrelvoWidget_Color_Palette::PartName::PipetteButton), pipette);
    }

    void spinBoxReason_data()
    {
        QTest::addColumn<QString>("qm");
        QTest::addColumn<QString>("reason");
        QTest::newRow("German") << QStringLiteral(TRELVO_QM_GERMAN) << QStringLiteral("Division durch null");
        QTest::newRow("none") << QString() << QStringLiteral("Division by zero");
    }

    // Why a typed text is refused, where the user reads it: the field's tool tip while the error lasts.
    void spinBoxReason()
    {
        QFETCH(QString, qm);
        QFETCH(QString, reason);
        InstalledTranslation translation;
        QVERIFY(translation.Load(qm));
        QWidget window;
        auto *spin = new CTrelvoWidget_InterpSpinBox(&window);
        (new QVBoxLayout(&window))->addWidget(spin);
        QVERIFY(Show(window));
        spin->setFocus();
        QTest::keyClicks(spin, QStringLiteral("1/0"));
        QCOMPARE(spin->toolTip(), reason);
        QCOMPARE(spin->EvaluationError(), reason);
    }

    // Exactly the texts the code translates, each with its disambiguation, none translated.
    void templateListsTheSourceTexts()
    {
        QFile file(QStringLiteral(TRELVO_TS_TEMPLATE));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        QXmlStreamReader xml(&file);
        std::vector<Message> found;
        QString context;
        QString language;
        QString sourceLanguage;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("TS")) {
                language = xml.attributes().value(QLatin1String("language")).toString();
                sourceLanguage = xml.attributes().value(QLatin1String("sourcelanguage")).toString();
            } else if (xml.name() == QLatin1String("name")) {
                context = xml.readElementText();
            } else if (xml.name() == QLatin1String("message")) {
                Message message{context, {}, {}};
                while (xml.readNextStartElement()) {
                    if (xml.name() == QLatin1String("source")) {
                        message.source = xml.readElementText();
                    } else if (xml.name() == QLatin1String("comment")) {
                        message.comment = xml.readElementText();
                    } else if (xml.name() == QLatin1String("translation")) {
                        const QString text = xml.readElementText();
                        QVERIFY2(text.isEmpty(), qPrintable(message.source));
                    } else {
                        xml.skipCurrentElement();
                    }
                }
                found.push_back(message);
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(sourceLanguage, QStringLiteral("en"));
        QCOMPARE(language, QString());

        const auto m = [](const char *context, const char *source, const char *comment = "") {
            return Message{QLatin1String(context), QString::fromUtf8(source), QLatin1String(comment)};
        };
        std::vector<Message> expected{
            m("CTrelvoWidget_GeometryValue", "Radius:", "pane,1,637"),
            m("CTrelvoWidget_GeometryValue", "Diameter:", "pane,1,636"),
            m("CTrelvoWidget_GeometryValue", "Radius or diameter"),
            m("CTrelvoWidget_GeometryValue", "Lock"),
            m("CTrelvoWidget_GeometryValue", "Pipette"),
            m("CTrelvoWidget_GeometryValue", "Show radius"),
            m("CTrelvoWidget_GeometryValue", "Show diameter"),
            m("CTrelvoWidget_ListPicking", "Delete", "mess,0,1798"),
            m("CTrelvoWidget_Color_Palette", "Custom colour..."),
            m("CTrelvoWidget_Color_Palette", "Colour palette"),
            m("CTrelvoWidget_Color_Palette", "Choose any colour in the colour dialog"),
            m("CTrelvoWidget_Color_Palette", "Pipette"),
            m("CTrelvoWidget_Color_Palette", "Pick a colour on the screen"),
            m("CTrelvoWidget_InterpSpinBox", "Not a number, an expression or a fit"),
            m("CTrelvoWidget_InterpSpinBox", "Division by zero"),
            m("CTrelvoWidget_InterpSpinBox", "Square root of a negative number"),
            m("CTrelvoWidget_InterpSpinBox", "Arc sine or arc cosine of a value outside -1 to 1"),
            m("CTrelvoWidget_InterpSpinBox", "Tangent of an odd multiple of 90 degrees"),
            m("CTrelvoWidget_InterpSpinBox", "Number out of range"),
            m("CTrelvoWidget_InterpSpinBox", "Syntax error"),
            m("CTrelvoWidget_InterpSpinBox", "Too long or too deeply nested to evaluate"),
            m("CTrelvoWidget_InterpSpinBox", "Logarithm of zero or a negative number"),
            m("CTrelvoWidget_InterpSpinBox", "Syntax error: unknown name or character"),
            m("CTrelvoWidget_InterpSpinBox", "Syntax error: unbalanced parentheses"),
            m("CTrelvoWidget_InterpSpinBox", "Syntax error: a function name must be followed by \"(\""),
            m("CTrelvoWidget_InterpSpinBox", "Syntax error: the memories are M0 to M9"),
            m("CTrelvoWidget_InterpSpinBox", "Syntax error: IIF is written IIF(condition?then?else)"),
            m("CTrelvoWidget_InterpSpinBox", "Syntax error: an operator is missing"),
            m("CTrelvoWidget_InterpSpinBox", "The text cannot be evaluated"),
            m("CColorSwatchGrid", "Colour palette"),
            m("CTrelvoWidget_ColorButton", "Colour"),
            m("CTrelvoWidget_Color_Action", "Colour palette"),
            m("CTrelvoWidget_ListPicking", "current"),
            m("CTrelvoWidget_ListPickingProfile", "Add profile"),
            m("CTrelvoWidget_ListPickingProfile", "Delete profile"),
            m("CTrelvoWidget_OpenGL", "3D view"),
            m("CTrelvoWidget_OpenGL",
              "Arrow keys turn, Shift+arrow keys turn finely, Ctrl+arrow keys move, + and - zoom, Home restores the "
              "view"),
            m("CTrvColorNames", "Grey"),
            m("CTrvColorNames", "Red"),
            m("CTrvColorNames", "Orange"),
            m("CTrvColorNames", "Yellow"),
            m("CTrvColorNames", "Green"),
            m("CTrvColorNames", "Cyan"),
            m("CTrvColorNames", "Blue"),
            m("CTrvColorNames", "Magenta"),
            m("CTrvColorNames", "White"),
            m("CTrvColorNames", "Black"),
            m("CTrvColorNames", "Very pale red"),
            m("CTrvColorNames", "Very pale orange"),
            m("CTrvColorNames", "Very pale yellow"),
            m("CTrvColorNames", "Very pale green"),
            m("CTrvColorNames", "Very pale cyan"),
            m("CTrvColorNames", "Very pale blue"),
            m("CTrvColorNames", "Very pale magenta"),
            m("CTrvColorNames", "Pale red"),
            m("CTrvColorNames", "Pale orange"),
            m("CTrvColorNames", "Pale yellow"),
            m("CTrvColorNames", "Pale green"),
            m("CTrvColorNames", "Pale cyan"),
            m("CTrvColorNames", "Pale blue"),
            m("CTrvColorNames", "Pale magenta"),
            m("CTrvColorNames", "Light red"),
            m("CTrvColorNames", "Light orange"),
            m("CTrvColorNames", "Light yellow"),
            m("CTrvColorNames", "Light green"),
            m("CTrvColorNames", "Light cyan"),
            m("CTrvColorNames", "Light blue"),
            m("CTrvColorNames", "Light magenta"),
            m("CTrvColorNames", "Dark red"),
            m("CTrvColorNames", "Dark orange"),
            m("CTrvColorNames", "Dark yellow"),
            m("CTrvColorNames", "Dark green"),
            m("CTrvColorNames", "Dark cyan"),
            m("CTrvColorNames", "Dark blue"),
            m("CTrvColorNames", "Dark magenta"),
            m("CTrvColorNames", "Very dark red"),
            m("CTrvColorNames", "Very dark orange"),
            m("CTrvColorNames", "Very dark yellow"),
            m("CTrvColorNames", "Very dark green"),
            m("CTrvColorNames", "Very dark cyan"),
            m("CTrvColorNames", "Very dark blue"),
            m("CTrvColorNames", "Very dark magenta"),
            m("CTrvColorNames", "Grey %1%"),
            m("CTrvColorNames", "No colour"),
        };
        std::sort(found.begin(), found.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(found.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            QCOMPARE(found[i], expected[i]);
    }
};

QTEST_MAIN(TstTranslations)
#include "tst_translations.moc"
