// Writing and reading back an archive of 1,000,000 doubles and 100,000 short
// texts (mixed GBK and ASCII) through CFile and CArchive. The texts are stored
// in the narrow form, converted from wide text on the way out and back on the
// way in, as the model records store them.

#include <afx.h>

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kDoubles = 1000000;
constexpr int kStrings = 100000;

struct Data {
    std::vector<double> values;
    std::vector<CString> texts;
    std::wstring path;
    ULONGLONG bytes = 0;

    Data() {
        values.reserve(kDoubles);
        for (int i = 0; i < kDoubles; ++i)
            values.push_back(i * 0.37 - 1234.5);
        const wchar_t* stems[] = {L"横墙", L"纵墙", L"Wall", L"砌体 M7.5", L"A-12"};
        texts.reserve(kStrings);
        for (int i = 0; i < kStrings; ++i) {
            CString s;
            s.Format(L"%s%d", stems[i % 5], i);
            texts.push_back(s);
        }
        const auto file = std::filesystem::temp_directory_path() / ("bench_archive_" + std::to_string(::getpid()) + ".bin");
        path = file.wstring();
    }
    ~Data() {
        std::error_code ec;
        std::filesystem::remove(std::filesystem::path(path), ec);
    }
    Data(const Data&) = delete;
    Data& operator=(const Data&) = delete;
};

Data& TheData() {
    static Data data;
    return data;
}

void WriteArchive(Data& d) {
    CFile file(d.path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive);
    CArchive ar(&file, CArchive::store);
    ar << static_cast<int>(d.values.size());
    for (double v : d.values)
        ar << v;
    ar << static_cast<int>(d.texts.size());
    for (const CString& s : d.texts)
        ar << CStringA(s);
    ar.Close();
    d.bytes = file.GetLength();
    file.Close();
}

void BM_ArchiveWrite(benchmark::State& state) {
    Data& d = TheData();
    for (auto _ : state)
        WriteArchive(d);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(d.bytes));
    state.counters["file_MB"] = static_cast<double>(d.bytes) / 1.0e6;
}

void BM_ArchiveRead(benchmark::State& state) {
    Data& d = TheData();
    WriteArchive(d);
    std::vector<double> values(kDoubles);
    std::vector<CString> texts(kStrings);
    for (auto _ : state) {
        CFile file(d.path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
        CArchive ar(&file, CArchive::load);
        int n = 0;
        ar >> n;
        for (int i = 0; i < n && i < kDoubles; ++i)
            ar >> values[static_cast<size_t>(i)];
        ar >> n;
        for (int i = 0; i < n && i < kStrings; ++i)
            ar >> texts[static_cast<size_t>(i)];
        benchmark::DoNotOptimize(values.data());
        benchmark::DoNotOptimize(texts.data());
    }
    if (values.back() != d.values.back() || texts.back() != d.texts.back())
        state.SkipWithError("read back differs from what was written");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(d.bytes));
}

BENCHMARK(BM_ArchiveWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchiveRead)->Unit(benchmark::kMillisecond);

}  // namespace
