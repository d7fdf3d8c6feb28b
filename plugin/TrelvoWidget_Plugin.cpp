#include "TrelvoWidget_Plugin.h"

#include "TrelvoWidget_Color.h"

#include "ColorButton.xpm.h"

#include <QIcon>
#include <QPixmap>

CTrelvoWidgetDescriptor::CTrelvoWidgetDescriptor(const CTrelvoWidgetRow &row, QObject *parent)
    : QObject(parent)
    , m_row(row)
{
}

QString CTrelvoWidgetDescriptor::name() const
{
    return QString::fromLatin1(m_row.name);
}

QString CTrelvoWidgetDescriptor::group() const
{
    return QStringLiteral("Trelvo Widgets");
}

QString CTrelvoWidgetDescriptor::toolTip() const
{
    return QString::fromLatin1(m_row.toolTip);
}

QString CTrelvoWidgetDescriptor::whatsThis() const
{
    return QString::fromLatin1(m_row.whatsThis);
}

QString CTrelvoWidgetDescriptor::includeFile() const
{
    return QString::fromLatin1(m_row.includeFile) + QStringLiteral(".h");
}

QIcon CTrelvoWidgetDescriptor::icon() const
{
    return QIcon(QPixmap(m_row.icon));
}

bool CTrelvoWidgetDescriptor::isContainer() const
{
    return false;
}

QWidget *CTrelvoWidgetDescriptor::createWidget(QWidget *parent)
{
    return m_row.create(parent);
}

bool CTrelvoWidgetDescriptor::isInitialized() const
{
    return m_initialized;
}

void CTrelvoWidgetDescriptor::initialize(QDesignerFormEditorInterface *)
{
    m_initialized = true;
}

CustomWidget_TrelvoWidget_ColorButton::CustomWidget_TrelvoWidget_ColorButton(QObject *parent)
    : CTrelvoWidgetDescriptor({"CTrelvoWidget_ColorButton",
                               "TrelvoWidget_Color",
                               "TrelvoWidget_ColorButton Widget",
                               "Color widget",
                               TrelvoIcon_ColorButton,
                               [](QWidget *p) -> QWidget * { return new CTrelvoWidget_ColorButton(p); }},
                              parent)
{
}

TrelvoWidget_Plugin::TrelvoWidget_Plugin(QObject *parent)
    : QObject(parent)
{
    // Designer lists the widgets in this order.
    m_widgets.append(new CustomWidget_TrelvoWidget_ColorButton(this));
}

QList<QDesignerCustomWidgetInterface *> TrelvoWidget_Plugin::customWidgets() const
{
    return m_widgets;
}
