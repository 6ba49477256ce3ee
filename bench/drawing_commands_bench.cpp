// Commands on the whole drawing, on generated documents of about 2,000 and
// 32,000 persons, each with the full redraw of the window that follows it:
// "Alles auswählen" followed by a shift of the whole drawing (an arrow key),
// and a paste of 500 persons with their partnerships and child lines. The
// second argument 0 leaves the drawing out to show the command alone.
#include <QImage>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

#include "commands/drawing_commands.h"
#include "document/copy_buffer.h"
#include "bench_support.h"
#include "genogram_generator.h"
#include "render/scene.h"
#include "render/view_state.h"

namespace {

const Genogram& generated(int persons) { return cachedGenogram(persons, 11); }

void copyDocument(Genogram& to, const Genogram& from) {
  to.store = from.store;
  to.layout = from.layout;
  to.CentralPerson = from.CentralPerson;
}

// Pastes land in the visible area of the benchmark's window.
class ViewHost : public DrawingCommandsHost {
 public:
  explicit ViewHost(const ViewState& v) : v_(v) {}
  QPointF visibleTopLeft() override { return QPointF(v_.ScaleLeft, v_.ScaleTop); }

 private:
  const ViewState& v_;
};

void BM_SelectAllAndShift(benchmark::State& state) {
  Genogram g;
  copyDocument(g, generated(int(state.range(0))));
  ImageWindow window(g);
  window.draws = state.range(1) != 0;
  g.setWindow(&window);
  Editing e(g);
  DrawingCommands c(e);
  bool right = true;
  for (auto _ : state) {
    c.MBAllesAuswaehlen_Click();
    c.Form_KeyDown(right ? Qt::Key_Right : Qt::Key_Left, 0);
    right = !right;
  }
  state.counters["persons"] = g.PersonCount();
}

// A generated family of 500 persons as the copy command would write it.
QByteArray fiveHundredPersons() {
  Genogram source;
  generateGenogram(source, 500, 3);
  CopyBufferContent b;
  for (const PersonRecord& p : source.store.persons) b.persons.push_back(p);
  for (const PartnershipRecord& p : source.store.partnerships) b.partnerships.push_back(p);
  for (const ParenthoodRecord& p : source.store.parenthoods) b.parenthoods.push_back(p);
  for (const CommentRecord& p : source.store.comments) b.comments.push_back(p);
  for (const LineRecord& p : source.store.lines) b.lines.push_back(p);
  return encodeCopyBuffer(b);
}

void BM_Paste500(benchmark::State& state) {
  // The largest document still leaves room for the 500 pasted persons.
  const QByteArray buffer = fiveHundredPersons();
  CopyBufferContent content;
  decodeCopyBuffer(buffer, content);
  const int room = kMaxRecords - int(content.persons.size());
  const Genogram& source = generated(std::min(int(state.range(0)), room));
  Genogram g;
  ImageWindow window(g);
  window.draws = state.range(1) != 0;
  g.setWindow(&window);
  Editing e(g);
  ViewHost host(window.view());
  DrawingCommands c(e, &host);
  int pasted = 0;
  for (auto _ : state) {
    state.PauseTiming();
    copyDocument(g, source);
    state.ResumeTiming();
    c.MBEinfuegen_Click(buffer);
    pasted = g.PersonCount() - source.PersonCount();
  }
  state.counters["persons"] = source.PersonCount();
  state.counters["pasted"] = pasted;
}

}  // namespace

BENCHMARK(BM_SelectAllAndShift)->ArgsProduct({{2000, 32000}, {1, 0}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paste500)->ArgsProduct({{2000, 32000}, {1, 0}})->Unit(benchmark::kMillisecond);
