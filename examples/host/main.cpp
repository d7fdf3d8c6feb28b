// A small host: the gallery form compiled by uic, linked against TrelvoWidget_Plugin like the CAM
// application links it. It sets a palette menu on the colour button and the host hooks, then checks that
// every widget of the form came up. With --show it stays open; otherwise it exits after the checks.
#include "ui_gallery.h"

#include "TrelvoWidget_Color.h"
#include "TrelvoWidget_GeometryValue.h"
#include "TrelvoWidget_Hooks.h"
#include "TrelvoWidget_InterpSpinBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

#include <cstdio>

static void ListCommand(int command)
{
    std::printf("host: list command %d\n", command);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    HostListAction = &ListCommand;

    QWidget window;
    Ui::TrelvoGallery ui;
    ui.setupUi(&window);

    auto *menu = new QMenu(ui.colorButton);
    menu->addAction(new CTrelvoWidget_Color_Action(menu, &window));
    ui.colorButton->setMenu(menu);
    ui.colorButton->SetColor(ui.colorButton->GetColor()); // the panel opens on the form's colour
    QObject::connect(ui.colorButton, &CTrelvoWidget_ColorButton::ColorChanged, [](const QColor &c) {
        std::printf("host: colour %s\n", qPrintable(c.name()));
    });

    QObject::connect(ui.geometryValue, &CTrelvoWidget_GeometryValue::ValueChange, [](double radius) {
        std::printf("host: radius %g\n", radius);
    });

    const auto *palette = qobject_cast<CTrelvoWidget_Color_Action *>(menu->actions().constFirst());
    bool ok = ui.colorButton->GetColor() == QColor(255, 255, 0) && palette && palette->m_palette
        && palette->m_palette->m_rgb == qRgb(255, 255, 0);

    // The spin box shows the form's value with its decimals, in the locale's form, and its suffix, and
    // evaluates what is typed.
    auto *spinEdit = ui.interpSpinBox->findChild<QLineEdit *>();
    const QString shown = ui.interpSpinBox->locale().toString(12.5, 'f', 3) + QStringLiteral(" mm");
    ok = ok && ui.interpSpinBox->value() == 12.5 && ui.interpSpinBox->text() == shown && spinEdit;
    if (ok) {
        spinEdit->setText(QStringLiteral("25H7+"));
        ok = ui.interpSpinBox->value() == 25.021;
    }
    const auto *modeButton =
        ui.geometryValue->findChild<QWidget *>(QLatin1String(CTrelvoWidget_GeometryValue::PartName::RadiusDiameter));
    ok = ok && ui.geometryValue->label() == QStringLiteral("Radius:") && modeButton && !modeButton->isHidden()
        && ui.geometryValue->label_alignment() == (Qt::AlignRight | Qt::AlignTrailing | Qt::AlignVCenter);
    if (!ok) {
        std::fprintf(stderr, "host: the gallery form did not come up as drawn\n");
        return 1;
    }
    if (!app.arguments().contains(QStringLiteral("--show"))) {
        std::printf("host: gallery form ok\n");
        return 0;
    }
    window.show();
    return app.exec();
}
