// SPDX-License-Identifier: BSD-3-Clause
#pragma once

#include <QList>
#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

// What Designer learns about one widget class. Each descriptor class below is a shell around one row, so
// that every widget keeps its own meta-object class name while the behaviour is written once.
struct CTrelvoWidgetRow
{
    const char *name; // the widget's class name
    const char *includeFile; // the public header that declares it
    const char *toolTip;
    const char *whatsThis;
    const char *const *icon; // XPM data
    QWidget *(*create)(QWidget *parent);
};

class CTrelvoWidgetDescriptor : public QObject, public QDesignerCustomWidgetInterface
{
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)
public:
    CTrelvoWidgetDescriptor(const CTrelvoWidgetRow &row, QObject *parent);

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override;
    QWidget *createWidget(QWidget *parent) override;
    bool isInitialized() const override;
    void initialize(QDesignerFormEditorInterface *core) override;

private:
    CTrelvoWidgetRow m_row;
    bool m_initialized = false;
};

class CustomWidget_TrelvoWidget_InterpSpinBox : public CTrelvoWidgetDescriptor
{
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)
public:
    explicit CustomWidget_TrelvoWidget_InterpSpinBox(QObject *parent);
};

class CustomWidget_TrelvoWidget_ColorButton : public CTrelvoWidgetDescriptor
{
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)
public:
    explicit CustomWidget_TrelvoWidget_ColorButton(QObject *parent);
};

class CustomWidget_TrelvoWidget_OpenGL : public CTrelvoWidgetDescriptor
{
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)
public:
    explicit CustomWidget_TrelvoWidget_OpenGL(QObject *parent);
};

class CustomWidget_TrelvoWidget_ListPicking : public CTrelvoWidgetDescriptor
{
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)
public:
    explicit CustomWidget_TrelvoWidget_ListPicking(QObject *parent);
};

class CustomWidget_TrelvoWidget_ListPickingProfile : public CTrelvoWidgetDescriptor
{
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)
public:
    explicit CustomWidget_TrelvoWidget_ListPickingProfile(QObject *parent);
};

class CustomWidget_TrelvoWidget_ListControl : public CTrelvoWidgetDescriptor
{
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)
public:
    explicit CustomWidget_TrelvoWidget_ListControl(QObject *parent);
};

class CustomWidget_TrelvoWidget_GeometryValue : public CTrelvoWidgetDescriptor
{
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)
public:
    explicit CustomWidget_TrelvoWidget_GeometryValue(QObject *parent);
};

// The collection Qt's plugin loader creates once (qt_plugin_instance keeps it in a guarded pointer).
class TrelvoWidget_Plugin : public QObject, public QDesignerCustomWidgetCollectionInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
    Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)
public:
    explicit TrelvoWidget_Plugin(QObject *parent = nullptr);

    /// The descriptors, in a fixed order; the list never changes after construction.
    QList<QDesignerCustomWidgetInterface *> customWidgets() const override;

private:
    QList<QDesignerCustomWidgetInterface *> m_widgets;
};
