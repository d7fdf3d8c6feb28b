// SPDX-License-Identifier: BSD-3-Clause
// The gallery form compiled by uic into a host linked against TrelvoWidget_Plugin like the CAM
// application links it. It sets a palette menu on the colour button and the host hooks, then checks that
// every widget of the form came up. With --show it stays open; otherwise it exits after the checks.
#include "ui_gallery.h"

#include "TrelvoWidget_Color.h"
#include "TrelvoWidget_GeometryValue.h"
#include "TrelvoWidget_Hooks.h"
#include "TrelvoWidget_InterpSpinBox.h"
#include "TrelvoWidget_ListPicking.h"
#include "TrelvoWidget_ListPickingProfile.h"
#include "TrelvoWidget_OpenGL.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

#include <cstdio>

static void ListCommand(int command)
{
    std::printf("host: list command %d\n", command);
}

// The host's deletion: the picking list's callback takes no arguments, so the host keeps the list it serves.
static QPointer<CTrelvoWidget_ListPicking> s_profiles;

static void DeleteSelectedProfiles()
{
    if (s_profiles)
        qDeleteAll(s_profiles->selectedItems());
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

    // The picking list shows the form's items; the host marks it current. The profile list is filled by the
    // host, whose deletion the delete button follows.
    ui.listPicking->SetCurrent(true);
    QObject::connect(ui.listPicking, &QListWidget::itemClicked, [](QListWidgetItem *item) {
        std::printf("host: picked %s\n", item ? qPrintable(item->text()) : "nothing");
    });
    ok = ok && ui.listPicking->count() == 3 && ui.listPicking->item(2)->text() == QStringLiteral("Pocket")
        && ui.listPicking->IsCurrent();
    using ProfilePart = CTrelvoWidget_ListPickingProfile::PartName;
    s_profiles = ui.listPickingProfile->findChild<CTrelvoWidget_ListPicking *>(QLatin1String(ProfilePart::List));
    auto *addProfile = ui.listPickingProfile->findChild<QToolButton *>(QLatin1String(ProfilePart::Add));
    auto *deleteProfile = ui.listPickingProfile->findChild<QToolButton *>(QLatin1String(ProfilePart::Delete));
    ok = ok && s_profiles && addProfile && deleteProfile && !addProfile->isHidden() && !deleteProfile->isHidden()
        && !deleteProfile->isEnabled();
    if (ok) {
        s_profiles->addItems({QStringLiteral("Outer contour"), QStringLiteral("Island")});
        s_profiles->SetDeleteCallback(&DeleteSelectedProfiles);
        QObject::connect(deleteProfile, &QToolButton::clicked, &DeleteSelectedProfiles);
        s_profiles->item(1)->setSelected(true);
        ok = deleteProfile->isEnabled();
        deleteProfile->click();
        ok = ok && s_profiles->count() == 1 && !deleteProfile->isEnabled();
    }
    // The 3D view asks for multisampling and reports rotation steps, normalised into one turn. It is not
    // shown here: the checks run on the offscreen platform, where it would get no context.
    int turned = -1;
    QObject::connect(ui.openGLView, &CTrelvoWidget_OpenGL::xRotationChanged, [&turned](int angle) {
        turned = angle;
        std::printf("host: view turned by %d/16 degree\n", angle);
    });
    ui.openGLView->setXRotation(-16);
    ok = ok && ui.openGLView->format().samples() == 16 && turned == 5760 - 16;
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
