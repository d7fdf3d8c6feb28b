// SPDX-License-Identifier: BSD-3-Clause
// The library's life in a host, repeated: load it as Designer does, create every widget on a form, show and
// paint the form, switch the application's double-click interval off with a click on a choice cell of the
// list control, destroy the form and unload the library. What one such round leaks or leaves behind, a
// thousand rounds make visible: memory, the double-click interval, warnings, a crash on a stale pointer.
#include "TrelvoTestSupport.h"
#include "TrvListCodes.h"
#include "TrvListData.h"

#include <QApplication>
#include <QDesignerCustomWidgetCollectionInterface>
#include <QDesignerCustomWidgetInterface>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QOpenGLWidget>
#include <QPluginLoader>
#include <QScopeGuard>
#include <QStringList>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <unistd.h>

namespace {

constexpr int kRounds = 1000;
// Mesa's llvmpipe, the xcb connection and Qt's caches (fonts, glyphs, shaders, style pixmaps) grow during
// the first rounds; the resident size is compared from here on.
constexpr int kWarmUpRounds = 100;
// Measured here: from round 100 on the resident size wanders within about 3 MiB (allocator slack) with no
// trend; one form, GL context or library instance lost per round would add far more than 6 MiB over the
// remaining 900 rounds, and so would a leak of some 7 KiB a round.
constexpr qint64 kRssGrowthBound = 6 * 1024 * 1024;

qint64 ResidentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().simplified().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * sysconf(_SC_PAGESIZE) : -1;
}

// Counts, for each widget of the form, the paint events that reached it or any widget inside it (a list's
// viewport, a composite widget's children): the widget has been drawn once its count is not zero.
class PaintCounter : public QObject
{
public:
    QHash<const QWidget *, int> counts;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            for (auto *w = static_cast<const QWidget *>(watched); w; w = w->parentWidget()) {
                const auto it = counts.find(w);
                if (it != counts.end()) {
                    ++*it;
                    break;
                }
            }
        }
        return false;
    }

    bool AllPainted() const
    {
        for (int count : counts) {
            if (count == 0)
                return false;
        }
        return true;
    }
};

} // namespace

class TestSoak : public QObject
{
    Q_OBJECT
private:
    int m_doubleClickInterval = 0;

    static bool LibraryMapped()
    {
        QFile maps(QStringLiteral("/proc/self/maps"));
        if (!maps.open(QIODevice::ReadOnly))
            return false;
        const QByteArray file = QFile::encodeName(QFileInfo(QStringLiteral(TRELVO_PLUGIN_FILE)).canonicalFilePath());
        return maps.readAll().contains(file);
    }

    // One round; a failed check returns early, and the caller stops at the first failed round.
    void Round(int round)
    {
        auto *loader = new QPluginLoader(QStringLiteral(TRELVO_PLUGIN_FILE));
        const auto deleteLoader = qScopeGuard([loader] {
            delete loader;
        });
        QVERIFY2(loader->load(), qPrintable(loader->errorString()));
        auto *collection = qobject_cast<QDesignerCustomWidgetCollectionInterface *>(loader->instance());
        QVERIFY(collection);

        // The library registers its cell type by name when it loads; a host makes its cells through it.
        const QMetaType cellType = QMetaType::fromName("CTrvListDataField");
        QVERIFY(cellType.isValid());
        QCOMPARE(cellType.sizeOf(), qsizetype(sizeof(CTrvListDataField)));

        {
            QWidget form;
            auto *layout = new QVBoxLayout(&form);
            PaintCounter painted;
            QStringList names;
            QTreeWidget *list = nullptr;
            QOpenGLWidget *view = nullptr;
            for (QDesignerCustomWidgetInterface *descriptor : collection->customWidgets()) {
                QWidget *widget = descriptor->createWidget(&form);
                QVERIFY(widget);
                QCOMPARE(widget->parentWidget(), &form);
                QCOMPARE(QLatin1String(widget->metaObject()->className()), descriptor->name());
                names << descriptor->name();
                layout->addWidget(widget);
                painted.counts.insert(widget, 0);
                if (descriptor->name() == QLatin1String("CTrelvoWidget_ListControl"))
                    list = qobject_cast<QTreeWidget *>(widget);
                else if (descriptor->name() == QLatin1String("CTrelvoWidget_OpenGL")) {
                    view = qobject_cast<QOpenGLWidget *>(widget);
                    // It has no size hint; at height 0 it would never be painted.
                    widget->setMinimumSize(128, 128);
                }
            }
            QStringList built = QStringLiteral(TRELVO_BUILT_WIDGETS).split(QLatin1Char(','), Qt::SkipEmptyParts);
            names.sort();
            built.sort();
            QCOMPARE(names, built);
            QVERIFY(list);
            QVERIFY(view);

            // A choice cell, made and filled the way a host does it with only the header's layout.
            void *cell = cellType.create();
            static_cast<CTrvListDataField *>(cell)->m_kind = LS_KIND_CHOICE;
            const QVariant choice(cellType, cell);
            cellType.destroy(cell);
            list->setColumnCount(1);
            auto *item = new QTreeWidgetItem(list, QStringList(QStringLiteral("choice")));
            item->setData(0, LS_ROLE_VALUE, choice);

            qApp->installEventFilter(&painted);
            const auto removeFilter = qScopeGuard([&painted] {
                qApp->removeEventFilter(&painted);
            });
            form.resize(320, 720);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            QVERIFY2(QTest::qWaitFor([&painted] {
                         return painted.AllPainted();
                     }),
                     qPrintable(QStringLiteral("round %1: not every widget painted").arg(round)));
            // A context was made for the view and initializeGL ran; its first paint ran paintGL.
            QVERIFY(view->isValid());
            QVERIFY(view->context());

            const QRect rect = list->visualItemRect(item);
            QVERIFY(!rect.isEmpty());
            QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, list->viewport()->mapTo(&form, rect.center()));
            QCOMPARE(QApplication::doubleClickInterval(), 0);
        }
        // The list gave the interval back as it went with the form.
        QCOMPARE(QApplication::doubleClickInterval(), m_doubleClickInterval);

        // Qt would delete the collection in unload() too; deleted here, the unload cannot hinge on it.
        delete loader->instance();
        QVERIFY(loader->unload());
        QVERIFY(!loader->isLoaded());
        // unload() succeeding does not mean the C library unmapped the file; worth knowing when reading a log.
        if (round == 0)
            qInfo("after unload() the library is %s", LibraryMapped() ? "still mapped" : "unmapped");
        QCOMPARE(TrelvoTest::TakeWarnings(), QList<QByteArray>());
    }

private Q_SLOTS:
    void initTestCase()
    {
        TrelvoTest::InstallWarningTrap();
        m_doubleClickInterval = QApplication::doubleClickInterval();
        QVERIFY(m_doubleClickInterval > 0);
        // Nothing of the library in the process before the first load: the test does not reach it otherwise.
        QVERIFY(!LibraryMapped());
    }

    void rounds()
    {
        qint64 warmRss = -1;
        for (int round = 0; round < kRounds; ++round) {
            Round(round);
            if (QTest::currentTestFailed()) {
                qInfo("failed in round %d", round);
                return;
            }
            if (round + 1 == kWarmUpRounds)
                warmRss = ResidentBytes();
            if ((round + 1) % 100 == 0)
                qInfo("round %d: resident size %lld KiB", round + 1, ResidentBytes() / 1024);
        }
        QCOMPARE(QApplication::doubleClickInterval(), m_doubleClickInterval);

        const qint64 endRss = ResidentBytes();
        qInfo("resident size after %d rounds: %lld KiB, after %d rounds: %lld KiB",
              kWarmUpRounds,
              warmRss / 1024,
              kRounds,
              endRss / 1024);
#ifndef TRELVO_SANITIZED
        QVERIFY(warmRss > 0 && endRss > 0);
        QVERIFY2(endRss - warmRss <= kRssGrowthBound,
                 qPrintable(QStringLiteral("grew by %1 KiB").arg((endRss - warmRss) / 1024)));
#endif
    }
};

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
