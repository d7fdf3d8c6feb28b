// SPDX-License-Identifier: BSD-3-Clause
// Building and showing a popup menu of N entries: a described menu run by ExecDescribedMenu beside a plain
// QMenu filled with the same N QActions, offscreen, N = 1,000, 10,000 and 100,000:
//
//   menu/text/*     entries with a text, a tip and an identifier
//   menu/files/*    the same, each entry also with one of eight 16 x 16 PNG files as its icon
//   menu/checks/*   the same, the entries ITEM_CHECKED and ITEM_UNCHECKED in turn
//
//   */ours   ExecDescribedMenu(owner, description, point)
//   */peer   a QMenu of the owner, filled with addAction(text), setToolTip, setStatusTip, setData (and
//            setIcon with a QIcon made once for each file or check box picture), then exec(point)
//
// Method: the description is made once, outside the timing, as the host hands it over. The peer starts from
// the same UTF-8 strings and converts them itself inside the timing, so that its actions own their texts as
// ours do. One iteration builds the menu, runs it modally, closes it right after its first paint and
// destroys it: an event filter sees the menu's first Paint event, and a call queued then closes the popup, so
// both sides go through the same show, polish, layout of all entries, one paint, close and destruction. The memory counter is the heap
// growth from the start of the iteration to that first paint (mallinfo2: bytes in use, small and mapped
// blocks), so it holds the whole shown menu. Before the timing, both sides are checked to show the same
// entries with the same texts, tips, data and icon sizes. The goal: ours at most 1.5 times the peer in time
// and memory at 100,000 entries.
#include "QtBenchMain.h"

#include "TrelvoWidget_Menu.h"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QDir>
#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kIconFiles = 8;

enum class Entries {
    Text,
    Files,
    CheckBoxes
};

size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The eight icon files, written once for the whole run.
const QStringList &IconFiles()
{
    static QTemporaryDir dir;
    static QStringList paths;
    if (paths.isEmpty()) {
        for (int i = 0; i < kIconFiles; ++i) {
            QImage image(16, 16, QImage::Format_ARGB32);
            image.fill(QColor::fromHsv(i * 360 / kIconFiles, 200, 200));
            const QString path = QDir(dir.path()).filePath(QStringLiteral("tool%1.png").arg(i));
            image.save(path, "PNG");
            paths << path;
        }
    }
    return paths;
}

MenuDescription Describe(int count, Entries entries)
{
    MenuDescription description;
    for (int i = 0; i < count; ++i) {
        description.texts.push_back("Entry " + std::to_string(i + 1));
        description.tips.push_back("Tip of entry " + std::to_string(i + 1));
        description.ids.push_back(i + 1);
        if (entries == Entries::Files)
            description.icons.push_back(IconFiles()[i % kIconFiles].toStdString());
        else if (entries == Entries::CheckBoxes)
            description.icons.push_back(i % 2 ? "ITEM_UNCHECKED" : "ITEM_CHECKED");
        else
            description.icons.emplace_back();
    }
    return description;
}

// Closes the popup menu after its first paint and notes the heap in use at that moment.
class FirstPaintCloser : public QObject
{
public:
    FirstPaintCloser() { qApp->installEventFilter(this); }
    ~FirstPaintCloser() override { qApp->removeEventFilter(this); }

    bool m_painted = false;
    size_t m_heapAtPaint = 0;
    // Called with the shown menu before it closes, once.
    std::function<void(QMenu *)> m_inspect;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || m_painted)
            return false;
        auto *menu = qobject_cast<QMenu *>(watched);
        if (!menu || menu != QApplication::activePopupWidget())
            return false;
        m_painted = true;
        // After the paint itself: the call runs once this event is handled.
        QTimer::singleShot(0, menu, [this, menu] {
            m_heapAtPaint = HeapInUse();
            if (m_inspect)
                m_inspect(menu);
            menu->close();
        });
        return false;
    }
};

// The peer: what a Qt program writes for the same entries.
void ExecPlainMenu(QWidget *owner,
                   const MenuDescription &description,
                   const std::vector<QIcon> &icons,
                   const QPoint &at)
{
    QMenu menu(owner);
    for (size_t i = 0; i < description.texts.size(); ++i) {
        const QString text = QString::fromStdString(description.texts[i]);
        const QString tip = QString::fromStdString(description.tips[i]);
        QAction *action = menu.addAction(text);
        if (!icons.empty())
            action->setIcon(icons[i % icons.size()]);
        action->setToolTip(tip);
        action->setStatusTip(tip);
        action->setData(QVariant(description.ids[i]));
    }
    menu.exec(at);
}

// What the user sees of a menu's entries, to check that both sides show the same.
QStringList Shown(const QMenu *menu)
{
    QStringList seen;
    for (const QAction *action : menu->actions()) {
        const QList<QSize> sizes = action->icon().availableSizes();
        seen << action->text() + QLatin1Char('|') + action->toolTip() + QLatin1Char('|') + action->statusTip()
                + QLatin1Char('|') + action->data().toString() + QLatin1Char('|')
                + QString::number(sizes.isEmpty() ? 0 : sizes.first().width());
    }
    return seen;
}

struct Sides
{
    MenuDescription description;
    std::vector<QIcon> icons; // the peer's, one per file or check box picture
    std::unique_ptr<QWidget> owner;
    QPoint at;
};

Sides MakeSides(int count, Entries entries)
{
    Sides sides;
    sides.description = Describe(count, entries);
    if (entries == Entries::Files) {
        for (const QString &path : IconFiles())
            sides.icons.emplace_back(path);
    } else if (entries == Entries::CheckBoxes) {
        sides.icons = {QIcon(CheckBoxPixmap(Qt::Checked)), QIcon(CheckBoxPixmap(Qt::Unchecked))};
    }
    sides.owner = std::make_unique<QWidget>();
    sides.owner->setGeometry(100, 100, 400, 300);
    sides.owner->show();
    QApplication::processEvents();
    sides.at = sides.owner->mapToGlobal(QPoint(40, 40));
    return sides;
}

// Runs one side once; returns the heap growth at its first paint, or 0 when it never painted.
size_t RunOnce(bool ours, Sides &sides, const std::function<void(QMenu *)> &inspect = {})
{
    FirstPaintCloser closer;
    closer.m_inspect = inspect;
    const size_t before = HeapInUse();
    if (ours)
        ExecDescribedMenu(sides.owner.get(), sides.description, sides.at);
    else
        ExecPlainMenu(sides.owner.get(), sides.description, sides.icons, sides.at);
    return closer.m_painted && closer.m_heapAtPaint > before ? closer.m_heapAtPaint - before : 0;
}

void BuildAndShow(benchmark::State &state, Entries entries, bool ours)
{
    const int count = int(state.range(0));
    Sides sides = MakeSides(count, entries);
    QStringList mine;
    QStringList peer;
    RunOnce(true, sides, [&mine](QMenu *menu) {
        mine = Shown(menu);
    });
    RunOnce(false, sides, [&peer](QMenu *menu) {
        peer = Shown(menu);
    });
    if (mine.size() != count || mine != peer) {
        state.SkipWithError("the two menus do not show the same entries");
        return;
    }
    double heap = 0;
    for (auto _ : state) {
        const size_t growth = RunOnce(ours, sides);
        if (growth == 0) {
            state.SkipWithError("the menu was not painted");
            return;
        }
        heap += double(growth);
    }
    state.counters["heap_MB"] = benchmark::Counter(heap / 1e6, benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * int64_t(count));
}

QtMessageHandler g_printMessage = nullptr;

// The offscreen platform says what it cannot do (raise, grab the keyboard) at every popup; anything else
// still shows.
void QuietAboutThePlatform(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!message.startsWith(QLatin1String("This plugin does not support")))
        g_printMessage(type, context, message);
}

// Each kind of entries, ours then the peer, at each N.
void Register()
{
    const std::pair<const char *, Entries> kinds[] = {
        {"text", Entries::Text},
        {"files", Entries::Files},
        {"checks", Entries::CheckBoxes},
    };
    for (const auto &[name, entries] : kinds) {
        for (const bool ours : {true, false}) {
            const std::string title = std::string("menu/") + name + (ours ? "/ours" : "/peer");
            benchmark::RegisterBenchmark(title.c_str(),
                                         [entries = entries, ours](benchmark::State &state) {
                                             BuildAndShow(state, entries, ours);
                                         })
                ->Arg(1000)
                ->Arg(10000)
                ->Arg(100000)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }
}

} // namespace

// Menus are widgets: an application on the offscreen platform unless the environment names one.
int main(int argc, char **argv)
{
    g_printMessage = qInstallMessageHandler(&QuietAboutThePlatform);
    Register();
    return RunQtBenchmarks(argc, argv, "offscreen");
}
