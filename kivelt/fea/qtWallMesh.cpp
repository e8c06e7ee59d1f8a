// Wall meshes: the reader of the mesher's result file, the corner and opening
// nodes of a panel's mesh, its rebasing to a region and its drawing.
#include "kivelt/qtWallMesh.h"

#include <goxCmdMng/GraphicFunc.h>
#include <win/plain_number.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

namespace {

// ---- Numbers of the result file -------------------------------------------
// Every field is read whole by the strict grammar of win/plain_number.h: a
// number from its first to its last byte and nothing else. The mesher
// writes the fields of a line separated by commas and nothing more, so a
// blank, a tab, a vertical tab, a NUL or any other byte beside a number
// makes its field no number (ints "-"/"+" and digits; reals also a point
// and an exponent of at most three digits).
//
// The file is read in chunks and each line is split where it lies.

struct ReadContext {
    int line = 0;                      // lines read so far
    WallMeshReadError* error = nullptr;
};
thread_local ReadContext* t_read = nullptr;

// Records the first refusal with the line it concerns; returns 0.
int Refuse(const wchar_t* what, bool atCurrentLine = true) {
    if (t_read && t_read->error && t_read->error->what.IsEmpty()) {
        t_read->error->line = atCurrentLine ? t_read->line : 0;
        t_read->error->what = what;
    }
    return 0;
}

// A field of the mesher's own integer form, one to nine digits, read
// directly (the value the grammar gives it); any other through the grammar,
// within the int range.
bool WholeInt(std::string_view s, int& value) {
    if (!s.empty() && s.size() <= 9) {
        int v = 0;
        size_t i = 0;
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
            v = v * 10 + (s[i] - '0');
        if (i == s.size()) {
            value = v;
            return true;
        }
    }
    return plainnum::Integer(s, value) == plainnum::Scan::kNumber;
}

bool WholeReal(std::string_view s, double& value) { return plainnum::Real(s, value) == plainnum::Scan::kNumber; }

// ---- One line ----

// The fields of a line, split at every comma; at most `most` of them are
// kept (a line with more is refused by its count alone).
constexpr std::size_t kMostFields = kWallMeshElemMaxNodes + 3;

class Line {
public:
    // Takes a line of the file (without "\n"; a "\r" before it removed).
    void Set(std::string_view bytes) {
        m_count = 0;
        m_bytes = bytes;
        std::size_t from = 0;
        for (std::size_t p = 0; p <= bytes.size(); ++p) {
            if (p < bytes.size() && bytes[p] != ',')
                continue;
            if (m_count < kMostFields)
                m_fields[m_count] = bytes.substr(from, p - from);
            ++m_count;
            from = p + 1;
        }
    }
    std::size_t Count() const { return m_count; }
    bool Int(std::size_t i, int& v) const { return WholeInt(m_fields[i], v); }
    // The field is a whole number by the grammar, whether or not an int holds it.
    bool Integral(std::size_t i) const { return plainnum::IsInteger(m_fields[i]); }
    bool Real(std::size_t i, double& v) const { return WholeReal(m_fields[i], v); }
    // The whole line is one number (a count line): a comma makes it no number.
    bool OneInt(int& v) const { return m_count == 1 && Int(0, v); }
    // Empty or spaces only.
    bool Blank() const { return m_bytes.find_first_not_of(' ') == std::string_view::npos; }

private:
    std::size_t m_count = 0;
    std::string_view m_bytes;
    std::string_view m_fields[kMostFields];
};

// ---- The file ----

// The result file in chunks: lines as a text-mode file gives them (split at
// "\n", a "\r" before it dropped) and the bytes not read yet.
class ResultFile {
public:
    bool Open(const CString& path) { return m_file.Open(path, CFile::modeRead) != FALSE; }
    ULONGLONG Length() const { return m_length; }
    void Start() {
        m_length = m_file.GetLength();
        m_buf.resize(kChunk);
    }
    // The next line; false at the end of the file with nothing read.
    bool Next(std::string_view& line) {
        std::string_view raw;
        return Next(line, raw);
    }
    // The same, with the line's bytes as they stand in the file (its line
    // end included), valid until the next call.
    bool Next(std::string_view& line, std::string_view& raw) {
        for (;;) {
            const void* nl = std::memchr(m_buf.data() + m_pos, '\n', m_end - m_pos);
            if (nl) {
                const std::size_t at = static_cast<std::size_t>(static_cast<const char*>(nl) - m_buf.data());
                line = std::string_view(m_buf.data() + m_pos, at - m_pos);
                if (!line.empty() && line.back() == '\r')
                    line.remove_suffix(1);
                raw = std::string_view(m_buf.data() + m_pos, at + 1 - m_pos);
                m_consumed += at + 1 - m_pos;
                m_pos = at + 1;
                return true;
            }
            if (!Fill()) {
                if (m_pos == m_end)
                    return false;
                // The last line, without its line end.
                line = raw = std::string_view(m_buf.data() + m_pos, m_end - m_pos);
                m_consumed += m_end - m_pos;
                m_pos = m_end;
                return true;
            }
        }
    }
    // Bytes of the file after the lines read: every line still to come
    // takes at least one.
    unsigned long long BytesLeft() const { return m_length > m_consumed ? m_length - m_consumed : 0; }
    void Close() { m_file.Close(); }

private:
    static constexpr std::size_t kChunk = std::size_t{4} << 20;
    // Moves the unread part to the front and reads more; false at the end.
    bool Fill() {
        std::memmove(m_buf.data(), m_buf.data() + m_pos, m_end - m_pos);
        m_end -= m_pos;
        m_pos = 0;
        if (m_end == m_buf.size())
            m_buf.resize(2 * m_buf.size());
        const UINT got = m_file.Read(m_buf.data() + m_end, static_cast<UINT>(m_buf.size() - m_end));
        m_end += got;
        return got > 0;
    }

    CFile m_file;
    ULONGLONG m_length = 0;
    unsigned long long m_consumed = 0;
    std::vector<char> m_buf;
    std::size_t m_pos = 0, m_end = 0;
};

// Coordinates of a panel lie within 100 km (millimetres), the mesher's own
// bound of its input.
constexpr double kMaxCoordinate = 1.0e8;

// Whole records copied from the result file, read as the file's own lines
// are: BytesLeft counts the bytes of the file after the lines read, those
// after the copy included.
class RecordLines {
public:
    RecordLines(std::string_view text, unsigned long long bytesAfter) : m_text(text), m_after(bytesAfter) {}
    bool Next(std::string_view& line) {
        if (m_pos == m_text.size())
            return false;
        const std::size_t nl = m_text.find('\n', m_pos);
        const std::size_t end = nl == std::string_view::npos ? m_text.size() : nl;
        line = m_text.substr(m_pos, end - m_pos);
        if (nl != std::string_view::npos && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        m_pos = nl == std::string_view::npos ? m_text.size() : nl + 1;
        return true;
    }
    unsigned long long BytesLeft() const { return m_after + (m_text.size() - m_pos); }

private:
    std::string_view m_text;
    unsigned long long m_after = 0;
    std::size_t m_pos = 0;
};

template <class Lines>
class MeshReader {
public:
    explicit MeshReader(Lines& file) : m_file(file) {}

    // The next line into m_line; 0 (refused as a whole) at the end of the file.
    bool NextLine() {
        std::string_view bytes;
        if (!m_file.Next(bytes))
            return Refuse(L"文件在记录中间结束", false) != 0;
        if (t_read)
            ++t_read->line;
        m_line.Set(bytes);
        return true;
    }

    int Nodes(std::vector<qtMeshNode>& nodes) {
        nodes.clear();
        if (!NextLine())
            return 0;
        int n = 0;
        if (!m_line.OneInt(n) || n < 0)
            return Refuse(L"结点数不是非负整数");
        // Each node line takes at least one byte, and the element count line follows.
        if (static_cast<unsigned long long>(n) + 1 > m_file.BytesLeft())
            return Refuse(L"结点数超过文件所能容纳");
        nodes.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            if (!NextLine())
                return 0;
            // "no,x,y,mark": the number is the node's position in its mesh (the
            // elements name nodes by it), the mark 0 or an input node.
            qtMeshNode node;
            if (m_line.Count() != 4)
                return Refuse(L"结点行不是4个字段");
            if (!m_line.Integral(0))
                return Refuse(L"结点编号不是整数");
            if (!m_line.Int(0, node.nNo) || node.nNo != i + 1)
                return Refuse(L"结点编号不是其序号");
            if (!m_line.Real(1, node.pt.x) || !m_line.Real(2, node.pt.y) || std::fabs(node.pt.x) > kMaxCoordinate ||
                std::fabs(node.pt.y) > kMaxCoordinate)
                return Refuse(L"结点坐标不是完整的数值或超出100 km");
            if (!m_line.Int(3, node.nMark) || node.nMark < 0)
                return Refuse(L"结点标记不是非负整数");
            nodes.push_back(node);
        }
        return 1;
    }

    int Elems(std::vector<qtMeshElem>& elems, std::size_t nodeNum) {
        elems.clear();
        if (!NextLine())
            return 0;
        int n = 0;
        if (!m_line.OneInt(n) || n < 0)
            return Refuse(L"单元数不是非负整数");
        if (static_cast<unsigned long long>(n) > m_file.BytesLeft())
            return Refuse(L"单元数超过文件所能容纳");
        elems.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            if (!NextLine())
                return 0;
            // "no,count,n1,...,ncount": numbered in order, 1 to 8 nodes of the mesh.
            qtMeshElem elem;
            int count = 0;
            if (m_line.Count() >= 2 && !m_line.Integral(0))
                return Refuse(L"单元编号不是整数");
            if (m_line.Count() < 2 || !m_line.Int(0, elem.nNo) || elem.nNo != i + 1)
                return Refuse(L"单元编号不是其序号");
            if (!m_line.Integral(1))
                return Refuse(L"单元结点数不是整数");
            if (!m_line.Int(1, count) || count < 1 || count > kWallMeshElemMaxNodes)
                return Refuse(L"单元结点数不在1到8之间");
            if (m_line.Count() != static_cast<size_t>(count) + 2)
                return Refuse(L"单元行的结点个数与结点数不符");
            elem.vNodes.assign(static_cast<size_t>(count), 0);
            for (int k = 0; k < count; ++k) {
                int node = 0;
                // A field that is no number is damage, not a wrong node.
                if (!m_line.Integral(static_cast<size_t>(k) + 2))
                    return Refuse(L"单元的结点编号不是整数");
                if (!m_line.Int(static_cast<size_t>(k) + 2, node) || node < 1 || static_cast<size_t>(node) > nodeNum)
                    return Refuse(L"单元的结点不是本墙片的结点");
                // A corner given twice makes the element another shape: the
                // mesher never repeats one.
                if (std::find(elem.vNodes.begin(), elem.vNodes.begin() + k, node) != elem.vNodes.begin() + k)
                    return Refuse(L"单元的结点重复");
                elem.vNodes[static_cast<size_t>(k)] = node;
            }
            elems.push_back(std::move(elem));
        }
        return 1;
    }

    int Mesh(qtWallMesh& mesh) {
        if (!NextLine())
            return 0;
        int wallNo = 0;
        if (!m_line.OneInt(wallNo) || wallNo < 1)
            return Refuse(L"墙片编号不是正整数");
        mesh.nWallNo = wallNo;
        if (!Nodes(mesh.vNodes))
            return 0;
        return Elems(mesh.vElems, mesh.vNodes.size());
    }

    const Line& Current() const { return m_line; }

private:
    Lines& m_file;
    Line m_line;
};

}  // namespace

// ---- Reading -----------------------------------------------------------------

int ReadWallMeshFile(CString path, std::vector<qtWallMesh>& meshes, std::size_t maxMeshes, WallMeshReadError* error) {
    meshes.clear();
    const int result = ReadWallMeshFileEach(
        path, maxMeshes, error, [&](std::size_t m) { meshes.reserve(m); },
        [&](std::size_t, qtWallMesh& mesh) { meshes.push_back(std::move(mesh)); });
    if (!result)
        meshes.clear();
    return result;
}

namespace {

// The refusals of a read on this thread go to `error`, its lines counted
// from `line`, until the scope ends.
class ReadScope {
public:
    ReadScope(int line, WallMeshReadError* error) : m_context{line, error}, m_outer(t_read) { t_read = &m_context; }
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;
    ~ReadScope() { t_read = m_outer; }
    int& LinesRead() { return m_context.line; }

private:
    ReadContext m_context;
    ReadContext* m_outer;
};

// The result file opened: 0 (refused) when it is missing or cannot be.
int OpenResultFile(const CString& path, ResultFile& file) {
    CFileFind find;
    if (!find.FindFile(path))
        return Refuse(L"文件不存在", false);
    find.Close();
    if (!file.Open(path))
        return Refuse(L"文件无法打开", false);
    return 1;
}

// The first line, the mesh count m: 1, or 0 (refused) when it is no whole
// number, below 0, more than maxMeshes or more than the file can hold.
int ReadMeshCount(ResultFile& file, std::size_t maxMeshes, int& m) {
    file.Start();
    MeshReader<ResultFile> reader(file);
    if (!reader.NextLine())
        return Refuse(L"文件为空", false);
    if (!reader.Current().OneInt(m) || m < 0)
        return Refuse(L"墙片数不是非负整数");
    if (static_cast<std::size_t>(m) > maxMeshes)
        return Refuse(L"墙片数多于交给网格划分的墙数");
    // Each record takes at least three lines of at least one byte.
    if (3ULL * static_cast<unsigned long long>(m) > file.BytesLeft())
        return Refuse(L"墙片数超过文件所能容纳");
    return 1;
}

// Nothing but blank lines after the last record: 1, or 0 (refused at the
// first other line).
int OnlyBlankLinesLeft(ResultFile& file) {
    std::string_view rest;
    Line blank;
    while (file.Next(rest)) {
        if (t_read)
            ++t_read->line;
        blank.Set(rest);
        if (!blank.Blank())
            return Refuse(L"最后一个墙片之后还有内容");
    }
    return 1;
}

// The read of the mesh result on the thread that calls it.
int ReadMeshesHere(const CString& path, std::size_t maxMeshes, WallMeshReadError* error,
                   const std::function<void(std::size_t)>& count,
                   const std::function<void(std::size_t, qtWallMesh&)>& take) {
    WallMeshReadError local;
    ReadScope scope(0, error ? error : &local);
    *(error ? error : &local) = WallMeshReadError();
    ResultFile file;
    if (!OpenResultFile(path, file))
        return 0;
    int result = 0;
    std::exception_ptr takeFailure;
    try {
        int m = 0;
        result = ReadMeshCount(file, maxMeshes, m);
        if (result) {
            if (count)
                count(static_cast<std::size_t>(m));
            MeshReader<ResultFile> reader(file);
            qtWallMesh mesh;
            for (int i = 0; i < m && result; ++i) {
                // A mesh handed on may have been moved from: each starts as a new one.
                mesh = qtWallMesh();
                result = reader.Mesh(mesh);
                if (result && take) {
                    // What the taker throws is its own failure, not the file's.
                    try {
                        take(static_cast<std::size_t>(i), mesh);
                    } catch (...) {
                        takeFailure = std::current_exception();
                        result = 0;
                    }
                }
            }
            if (result)
                result = OnlyBlankLinesLeft(file);
        }
    } catch (const CException&) {
        result = Refuse(L"文件读取失败", false);
    }
    file.Close();
    if (takeFailure)
        std::rethrow_exception(takeFailure);
    return result;
}

// ---- Side by side ----
//
// One thread reads the file and cuts it into parts of whole records, each
// copied with its first line's number, what the file holds after it and
// the place of its first mesh; other threads read the parts' meshes side
// by side; the calling thread takes the parts in file order, each once it
// is read, and hands their meshes on. The cutting reads only each record's
// two count lines: a count line the reading would refuse, a count more than
// the rest of the file can hold, or the end of the file inside a record
// ends the last part there, and its reading refuses it at that line as the
// reading of the whole file does. So every mesh, refusal and line number is
// the one a reading of the file on one thread gives.

// What the calling thread takes, in file order: the mesh count, a part of
// records, or the end of the read.
struct MeshPart {
    enum Kind { kCount, kRecords, kEnd } kind = kEnd;
    std::size_t value = 0;  // the count; or the place of the part's first mesh
    // A part of records: its bytes, the number of its first line less one,
    // the file's bytes after it, and how many records to read from it.
    std::string text;
    int lineBefore = 0;
    unsigned long long bytesAfter = 0;
    std::size_t records = 0;
    bool readFailed = false;  // the file could not be read on after it
    // What reading it gave: its meshes (all of them, or those before a
    // refused one), the result (1, or 0 with the refusal) and an exception.
    std::vector<qtWallMesh> meshes;
    int result = 1;
    WallMeshReadError error;
    std::exception_ptr failure;
    bool ready = false;

    void Read() {
        ReadScope scope(lineBefore, &error);
        try {
            RecordLines lines(text, bytesAfter);
            MeshReader<RecordLines> reader(lines);
            meshes.reserve(records);
            for (std::size_t r = 0; r < records && result; ++r) {
                qtWallMesh mesh;
                result = reader.Mesh(mesh);
                if (result)
                    meshes.push_back(std::move(mesh));
            }
        } catch (...) {
            failure = std::current_exception();
        }
        // Its last record ends where the file could not be read on: refused
        // as the read of the file refuses it (lines before that point that
        // are refused are refused first).
        if (readFailed && !result && error.line == 0) {
            error = WallMeshReadError();
            result = Refuse(L"文件读取失败", false);
        }
        text = std::string();
    }
};

// Thrown into the reading threads when the calling thread stops taking.
struct StopReading {};

// The parts between the cutting thread, the threads that read them and the
// calling thread: at most kParts at once, so that no more than a few
// megabytes of the file and its meshes are held.
class MeshPartQueue {
public:
    explicit MeshPartQueue(unsigned readers) : m_readers(readers) {}
    static constexpr std::size_t kParts = 12;

    // A part of records to be read (by the cutting thread itself when no
    // other reads); one that says the count or the end, ready as it is.
    void Put(std::unique_ptr<MeshPart> part) {
        if (part->kind == MeshPart::kRecords && m_readers == 0)
            part->Read();
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [&] { return m_stopped || m_parts.size() < kParts; });
        if (m_stopped)
            throw StopReading();
        part->ready = part->ready || part->kind != MeshPart::kRecords || m_readers == 0;
        if (!part->ready)
            m_unread.push_back(part.get());
        m_parts.push_back(std::move(part));
        m_changed.notify_all();
    }
    // The end goes in even when the queue is full or stopped.
    void End(std::unique_ptr<MeshPart> end) {
        std::lock_guard<std::mutex> lock(m_mutex);
        end->ready = true;
        m_parts.push_back(std::move(end));
        m_changed.notify_all();
    }
    // The work of a reading thread, until the end is put or the calling
    // thread stops.
    void ReadParts() {
        for (;;) {
            MeshPart* part = nullptr;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_changed.wait(lock, [&] { return m_stopped || m_ended || !m_unread.empty(); });
                if (m_stopped || m_unread.empty())
                    return;
                part = m_unread.front();
                m_unread.pop_front();
            }
            part->Read();
            std::lock_guard<std::mutex> lock(m_mutex);
            part->ready = true;
            m_changed.notify_all();
        }
    }
    std::unique_ptr<MeshPart> Pop() {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [&] { return !m_parts.empty() && m_parts.front()->ready; });
        std::unique_ptr<MeshPart> part = std::move(m_parts.front());
        m_parts.pop_front();
        m_ended = m_ended || part->kind == MeshPart::kEnd;
        m_changed.notify_all();
        return part;
    }
    void Stop() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopped = true;
        m_changed.notify_all();
    }

private:
    const unsigned m_readers;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::unique_ptr<MeshPart>> m_parts;  // in file order
    std::deque<MeshPart*> m_unread;                  // in file order
    bool m_ended = false;                            // the end is taken: nothing more to read
    bool m_stopped = false;
};

// A part is handed on when it holds this many bytes or records.
constexpr std::size_t kPartBytes = std::size_t{256} << 10;
constexpr std::size_t kPartRecords = 64;

// The cutting thread's read: the first line and the lines after the last
// record read here, the records cut into parts. Its refusals and the
// result go into the end.
void CutIntoParts(const CString& path, std::size_t maxMeshes, MeshPartQueue& queue) {
    auto end = std::make_unique<MeshPart>();
    ReadScope scope(0, &end->error);
    ResultFile file;
    if (!OpenResultFile(path, file)) {
        end->result = 0;
        queue.End(std::move(end));
        return;
    }
    std::unique_ptr<MeshPart> part;  // the part being cut
    auto handOn = [&] {
        part->bytesAfter = file.BytesLeft();
        queue.Put(std::move(part));
    };
    try {
        int m = 0;
        end->result = ReadMeshCount(file, maxMeshes, m);
        if (end->result) {
            auto count = std::make_unique<MeshPart>();
            count->kind = MeshPart::kCount;
            count->value = static_cast<std::size_t>(m);
            queue.Put(std::move(count));
            std::string_view line, raw;
            Line counted;
            // The next line into the part; false at the end of the file.
            auto next = [&] {
                if (!file.Next(line, raw))
                    return false;
                ++scope.LinesRead();
                part->text.append(raw);
                return true;
            };
            // A count line the reading takes: a whole number n, not below 0,
            // with n + extra no more than the bytes left after it (false: the
            // part ends at this record, whose reading refuses it).
            auto counts = [&](unsigned long long extra, int& n) {
                if (!next())
                    return false;
                counted.Set(line);
                return counted.OneInt(n) && n >= 0 && static_cast<unsigned long long>(n) + extra <= file.BytesLeft();
            };
            bool whole = true;
            for (int i = 0; i < m && whole; ++i) {
                if (!part) {
                    part = std::make_unique<MeshPart>();
                    part->kind = MeshPart::kRecords;
                    part->value = static_cast<std::size_t>(i);
                    part->lineBefore = scope.LinesRead();
                }
                ++part->records;
                int nodes = 0, elems = 0;
                whole = next() && counts(1, nodes);
                for (int k = 0; k < nodes && whole; ++k)
                    whole = next();
                whole = whole && counts(0, elems);
                for (int k = 0; k < elems && whole; ++k)
                    whole = next();
                if (!whole || part->text.size() >= kPartBytes || part->records >= kPartRecords || i + 1 == m)
                    handOn();
            }
            if (whole)
                end->result = OnlyBlankLinesLeft(file);
        }
    } catch (const CException&) {
        if (part) {
            part->readFailed = true;
            handOn();
        }
        end->result = Refuse(L"文件读取失败", false);
    }
    file.Close();
    queue.End(std::move(end));
}

// How many threads read the parts' meshes: the cutting is quick, the
// reading of the numbers is most of the read.
unsigned MeshPartReaders() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores >= 4 ? 3 : cores >= 2 ? 1 : 0;
}

}  // namespace

int ReadWallMeshFileEach(CString path, std::size_t maxMeshes, WallMeshReadError* error,
                         const std::function<void(std::size_t)>& count,
                         const std::function<void(std::size_t, qtWallMesh&)>& take) {
    // The file is cut and its meshes read on threads of their own while the
    // calling thread takes them (in the run: writes each frame's model), so
    // reading and taking overlap; count and take are called on the calling
    // thread, in file order, as by the read alone.
    WallMeshReadError local;
    WallMeshReadError* const said = error ? error : &local;
    *said = WallMeshReadError();
    const std::wstring name(path.GetString());
    std::vector<std::thread> threads;
    std::unique_ptr<MeshPartQueue> queue;
    std::exception_ptr cutFailure;
    struct Join {
        std::unique_ptr<MeshPartQueue>& queue;
        std::vector<std::thread>& threads;
        ~Join() {
            if (queue)
                queue->Stop();
            for (std::thread& t : threads)
                t.join();
        }
    } join{queue, threads};
    try {
        unsigned readers = MeshPartReaders();
        queue = std::make_unique<MeshPartQueue>(readers);
        for (unsigned i = 0; i < readers; ++i)
            threads.emplace_back([&q = *queue] { q.ReadParts(); });
        threads.emplace_back([&] {
            try {
                CutIntoParts(CString(name.c_str()), maxMeshes, *queue);
                return;
            } catch (const StopReading&) {
                // the calling thread stopped taking
            } catch (...) {
                cutFailure = std::current_exception();
            }
            queue->End(std::make_unique<MeshPart>());
        });
    } catch (const std::system_error&) {
        // Fewer threads from the system: the read on this one.
        if (queue)
            queue->Stop();
        for (std::thread& t : threads)
            t.join();
        threads.clear();
        queue.reset();
        return ReadMeshesHere(path, maxMeshes, error, count, take);
    }
    // Once a part is refused or fails, or the taker throws, nothing more
    // is taken: the reading threads are stopped and joined.
    std::exception_ptr takeFailure, readFailure;
    int result = 0;
    for (bool taking = true; taking;) {
        std::unique_ptr<MeshPart> part = queue->Pop();
        taking = false;
        if (part->kind == MeshPart::kEnd) {
            if (!cutFailure) {
                result = part->result;
                if (!result)
                    *said = part->error;
            }
        } else if (part->failure) {
            readFailure = part->failure;
        } else {
            try {
                if (part->kind == MeshPart::kCount) {
                    if (count)
                        count(part->value);
                } else if (take) {
                    for (std::size_t k = 0; k < part->meshes.size(); ++k)
                        take(part->value + k, part->meshes[k]);
                }
                taking = part->result != 0;
                if (!taking)
                    *said = part->error;
            } catch (...) {
                // What the taker throws is its own failure, not the file's.
                takeFailure = std::current_exception();
            }
        }
    }
    queue->Stop();
    for (std::thread& t : threads)
        t.join();
    threads.clear();
    if (takeFailure)
        std::rethrow_exception(takeFailure);
    if (readFailure)
        std::rethrow_exception(readFailure);
    if (cutFailure)
        std::rethrow_exception(cutFailure);
    return result;
}

// ---- The mesh record ---------------------------------------------------------

qtWallMesh::qtWallMesh() : vCorners(kCornerNum) {}

void qtWallMesh::Swap(qtWallMesh& other) noexcept {
    using std::swap;
    swap(nWallNo, other.nWallNo);
    swap(vNodes, other.vNodes);
    swap(vElems, other.vElems);
    swap(vHoles, other.vHoles);
    swap(vHoles2, other.vHoles2);
    swap(ptOffset, other.ptOffset);
    swap(vCorners, other.vCorners);
}

void qtWallMesh::ResetCorners() { vCorners.assign(kCornerNum, qtMeshNode()); }

int qtWallMesh::CheckCorners() const {
    if (vCorners.size() != kCornerNum)
        return 0;
    for (const qtMeshNode& c : vCorners)
        if (c.nNo < 1 || c.nMark < 1)
            return 0;
    const gePoint2d& ls = vCorners[kLowerStart].pt;
    const gePoint2d& le = vCorners[kLowerEnd].pt;
    const gePoint2d& ue = vCorners[kUpperEnd].pt;
    const gePoint2d& us = vCorners[kUpperStart].pt;
    return std::fabs(ls.x - us.x) < kCornerTol && std::fabs(le.x - ue.x) < kCornerTol &&
                   std::fabs(ls.y - le.y) < kCornerTol && std::fabs(ue.y - us.y) < kCornerTol
               ? 1
               : 0;
}

void qtWallMesh::FindCorners() {
    if (vCorners.size() != kCornerNum)
        vCorners.resize(kCornerNum);
    constexpr double kFar = 999999999.0;
    // Where the search of each corner starts: beyond every node.
    const gePoint2d start[kCornerNum] = {{kFar, kFar}, {0.0, kFar}, {0.0, 0.0}, {kFar, 0.0}};
    bool missing[kCornerNum] = {};
    bool found[kCornerNum] = {};
    for (int c = 0; c < kCornerNum; ++c) {
        missing[c] = vCorners[c].nMark < 1 || vCorners[c].nNo < 1;
        if (missing[c])
            vCorners[c].pt = start[c];
    }
    for (const qtMeshNode& node : vNodes) {
        for (int c = 0; c < kCornerNum; ++c) {
            if (!missing[c])
                continue;
            const gePoint2d& corner = vCorners[c].pt;
            const bool lower = c == kLowerStart || c == kLowerEnd;
            const bool startSide = c == kLowerStart || c == kUpperStart;
            bool wins = false;
            if (std::fabs(node.pt.y - corner.y) < kCornerTol) {
                // Same row: the outermost node, the later one within the tolerance.
                wins = std::fabs(node.pt.x - corner.x) < kCornerTol ||
                       (startSide ? node.pt.x <= corner.x : node.pt.x > corner.x);
            } else {
                wins = lower ? node.pt.y <= corner.y : node.pt.y > corner.y;
            }
            if (wins) {
                vCorners[c] = node;
                found[c] = true;
            }
        }
    }
    for (int c = 0; c < kCornerNum; ++c)
        if (missing[c] && !found[c])
            vCorners[c] = qtMeshNode();
}

void qtWallMeshHole::GetPoints(gePoint2dArray& pts) const {
    pts.RemoveAll();
    if (vValues.size() != 4)
        return;
    const double x = vValues[0];
    const double w = vValues[1];
    const double b = vValues[2];
    const double h = vValues[3];
    pts.Add(gePoint2d(x, b));
    pts.Add(gePoint2d(x + w, b));
    pts.Add(gePoint2d(x + w, b + h));
    pts.Add(gePoint2d(x, b + h));
}

void qtWallMesh::SetHole(const qtWallMeshSeg& seg) {
    vHoles.clear();
    if (seg.nHasHole == 0)
        return;
    qtWallMeshHole hole;
    hole.nKind = 1;
    hole.vValues = {seg.dHoleX, seg.dHoleWidth, seg.dHoleBottom, seg.dHoleHeight};
    gePoint2dArray pts;
    hole.GetPoints(pts);
    for (const gePoint2d& p : pts) {
        int best = 0;
        double bestDist = 0.0;
        bool any = false;
        for (const qtMeshNode& node : vNodes) {
            if (std::fabs(node.pt.x - p.x) >= kHoleNodeReach || std::fabs(node.pt.y - p.y) >= kHoleNodeReach)
                continue;
            const double d = node.pt.DistanceTo(p);
            if (!any || d < bestDist) {
                any = true;
                bestDist = d;
                best = node.nNo;
            }
        }
        hole.vNodes.push_back(best);
    }
    vHoles.push_back(std::move(hole));
}

void qtWallMesh::OffsetNumbers(int wallShift, int markShift) {
    nWallNo -= wallShift;
    for (qtMeshNode& node : vNodes)
        if (node.nMark > 0)
            node.nMark -= markShift;
}

void qtWallMesh::Draw(double xOffset) const {
    const auto point = [&](int pos, gePoint2d& p) {
        if (pos < 1 || static_cast<size_t>(pos) > vNodes.size())
            return false;
        p = vNodes[static_cast<size_t>(pos) - 1].pt;
        p.x += xOffset;
        return true;
    };
    for (const qtMeshElem& elem : vElems) {
        const qtMeshElemNodes& ids = elem.vNodes;
        gePoint2d a;
        gePoint2d b;
        for (size_t i = 1; i < ids.size(); ++i)
            if (point(ids[i - 1], a) && point(ids[i], b))
                GraphicFunc::AddLine2d(a, b, nullptr);
        if (ids.size() > 2 && point(ids.front(), a) && point(ids.back(), b))
            GraphicFunc::AddLine2d(a, b, nullptr);
    }
}

double qtWallMesh::GetLength() const {
    if (vNodes.empty())
        return 0.0;
    const auto [lo, hi] = std::minmax_element(vNodes.begin(), vNodes.end(),
                                              [](const qtMeshNode& a, const qtMeshNode& b) { return a.pt.x < b.pt.x; });
    return hi->pt.x - lo->pt.x;
}
