// In-process figures on the offscreen platform: one value change against the
// floor of a bare write of the same bytes (and the same with an fsync per
// change), and loading, arranging, showing
// the dialog, saving and typing with preset lists of growing length.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include "ByteComboBox.h"
#include "ExchangeFile.h"
#include "LineFile.h"
#include "PresetFile.h"
#include "Unit1z.h"
#include "Unit2z.h"
#include "Unit3z.h"

namespace {

// The two windows, started in a scratch folder with a preset file of n
// entries in each list.
class Program {
public:
    explicit Program(int entries)
    {
        char pattern[] = "/tmp/k731-bench-XXXXXX";
        m_folder = std::string(::mkdtemp(pattern)) + "/";
        std::ofstream file(presetPath(), std::ios::binary);
        file << "10\r\n10\r\n20\r\n20\r\n0\r\n";
        for (int list = 0; list < 4; ++list) {
            file << entries << "\r\n";
            for (int i = 0; i < entries; ++i)
                file << "preset," << i << "\r\n";
        }
        file.close();
        ClearPresets();
        m_palette = std::make_unique<TForm1>();
        Form1 = m_palette.get();
        m_settings = std::make_unique<TForm2>(m_palette.get());
        Form2 = m_settings.get();
        m_palette->formShowFor(m_folder + "k731z");
    }
    ~Program()
    {
        m_settings.reset();
        m_palette.reset();
        Form1 = nullptr;
        Form2 = nullptr;
        ClearPresets();
        std::filesystem::remove_all(m_folder);
    }
    std::string presetPath() const { return m_folder + "k731z.dat"; }
    std::string exchangePath() const { return m_folder + "k731.dat"; }
    TForm1& palette() { return *m_palette; }
    TForm2& settings() { return *m_settings; }
    QComboBox* list(const char* name) { return m_palette->findChild<QComboBox*>(QString::fromLatin1(name)); }

private:
    std::string m_folder;
    std::unique_ptr<TForm1> m_palette;
    std::unique_ptr<TForm2> m_settings;
};

// Two changes per round, each a key through the real list, its inline
// completion, the handler, the conversion and the whole-file write.
void typeAndErase(QComboBox* comboBox)
{
    QTest::keyClick(comboBox, Qt::Key_Z);
    QApplication::processEvents();
    QTest::keyClick(comboBox, Qt::Key_Backspace);
    QApplication::processEvents();
}

// One change as its handler meets it: the handler, the conversion of the
// new text and the whole-file write. The edit itself is Qt's and is left out.
void BM_ValueChange(benchmark::State& state)
{
    Program program(0);
    program.palette().hide(); // no painting counted
    auto* comboBox = static_cast<ByteComboBox*>(program.list("ComboBox1"));
    const QString texts[] = { QStringLiteral("10,20図寸mm"), QStringLiteral("10,25図寸mm") };
    for (auto _ : state) {
        for (const QString& text : texts) {
            state.PauseTiming();
            comboBox->lineEdit()->setText(text);
            state.ResumeTiming();
            emit comboBox->userChanged();
        }
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_ValueChange)->UseRealTime();

// The floor: open, write and close the same bytes the change writes.
void BM_BareWrite(benchmark::State& state)
{
    Program program(0);
    QComboBox* comboBox = program.list("ComboBox1");
    typeAndErase(comboBox);
    std::ifstream in(program.exchangePath(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string path = program.exchangePath() + ".floor";
    for (auto _ : state) {
        for (int i = 0; i < 2; ++i) {
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
            benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
            ::close(fd);
        }
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_BareWrite)->UseRealTime();

// The change's file work alone: the whole exchange file written beside
// itself and renamed into place.
void BM_ExchangeWrite(benchmark::State& state)
{
    Program program(0);
    const ExchangeValues values = program.palette().currentValues();
    for (auto _ : state) {
        for (int i = 0; i < 2; ++i)
            WriteExchangeValues(program.exchangePath(), values);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_ExchangeWrite)->UseRealTime();

// What an fsync per change would cost: the same replacement, with the new
// file and then its folder put on the disk before the change returns.
void BM_ExchangeWriteFlushed(benchmark::State& state)
{
    Program program(0);
    QComboBox* comboBox = program.list("ComboBox1");
    typeAndErase(comboBox);
    std::ifstream in(program.exchangePath(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto _ : state) {
        for (int i = 0; i < 2; ++i)
            ReplaceFileText(program.exchangePath(), bytes, Durability::Flushed, InPlaceFailure::Emptied);
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_ExchangeWriteFlushed)->UseRealTime();

void BM_LoadAndArrange(benchmark::State& state)
{
    Program program(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        LoadPresets(program.presetPath());
        program.palette().ArrangePalette();
    }
}
BENCHMARK(BM_LoadAndArrange)->Arg(0)->Arg(2048)->Arg(8192)->Arg(32766)->Unit(benchmark::kMillisecond);

// The dialog's first showing in a run, as the user's first Alt+S meets it.
void BM_DialogFirstShowing(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto program = std::make_unique<Program>(static_cast<int>(state.range(0)));
        QApplication::processEvents();
        state.ResumeTiming();
        program->settings().show();
        QApplication::processEvents();
        state.PauseTiming();
        program.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DialogFirstShowing)
    ->Arg(0)
    ->Arg(2048)
    ->Arg(8192)
    ->Arg(32766)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);

// Each later showing, which fills the dialog's lists from the store again.
void BM_DialogShowing(benchmark::State& state)
{
    Program program(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        program.settings().show();
        QApplication::processEvents();
        program.settings().hide();
    }
}
BENCHMARK(BM_DialogShowing)->Arg(0)->Arg(2048)->Arg(8192)->Arg(32766)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State& state)
{
    Program program(static_cast<int>(state.range(0)));
    for (auto _ : state)
        program.palette().SavePresetFile(program.presetPath());
}
BENCHMARK(BM_Save)->Arg(0)->Arg(2048)->Arg(8192)->Arg(32766)->Unit(benchmark::kMillisecond);

void BM_Keystroke(benchmark::State& state)
{
    Program program(static_cast<int>(state.range(0)));
    QComboBox* comboBox = program.list("ComboBox3");
    comboBox->setFocus();
    for (auto _ : state)
        typeAndErase(comboBox);
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_Keystroke)->UseRealTime()->Arg(1)->Arg(2048)->Arg(8192)->Arg(32766)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("DISPLAY");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
