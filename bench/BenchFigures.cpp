// Merges the benchmark results into one Google Benchmark JSON file and prints
// the figures the simulator must reach, each a ratio of two results of the run.
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>

#include <cstdio>
#include <map>
#include <string>

namespace {

// A results file that cannot be read leaves its figures unmeasured, with a word why.
QJsonObject Read(const char* path) {
    QFile f(QString::fromLocal8Bit(path));
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "bench_figures: cannot read %s\n", path);
        return {};
    }
    // The library writes the spread of a counter that is zero in every repetition as a
    // bare NaN, which JSON has no word for.
    QString text = QString::fromUtf8(f.readAll());
    text.replace(
        QRegularExpression(QStringLiteral(R"((:\s*)-?nan\b)"), QRegularExpression::CaseInsensitiveOption),
        QStringLiteral("\\1null"));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        std::fprintf(stderr, "bench_figures: %s: %s at offset %d\n", path, qPrintable(error.errorString()),
                     error.offset);
    return document.object();
}

// Real time per iteration in nanoseconds.
double Nanoseconds(const QJsonObject& b) {
    const std::map<std::string, double> scale = {{"ns", 1}, {"us", 1e3}, {"ms", 1e6}, {"s", 1e9}};
    const auto it = scale.find(b["time_unit"].toString().toStdString());
    return b["real_time"].toDouble() * (it == scale.end() ? 1 : it->second);
}

// The name as registered, without the suffixes the library adds for fixed
// iteration counts and manual timing.
std::string BaseName(const std::string& name) {
    return name.substr(0, name.find("/iterations:"));
}

// Each benchmark repeats, and the figures take the fastest repetition of each side. The
// machine's other work only ever adds time, and a ratio of two minima compares the work
// itself rather than the moments either side happened to share the processor.
bool IsRepetition(const QJsonObject& b) {
    return b["run_type"].toString() == "iteration";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: bench_figures ENGINE.json RENDER.json MEMORY.json OUT.json\n");
        return 2;
    }
    const QJsonObject engine = Read(argv[1]), render = Read(argv[2]), memory = Read(argv[3]);
    QJsonArray all;
    std::map<std::string, double> time, nominal; // nanoseconds
    for (const QJsonObject& run : {engine, render})
        for (const QJsonValue& v : run["benchmarks"].toArray()) {
            all.append(v);
            if (!IsRepetition(v.toObject())) continue;
            const std::string name = BaseName(v["run_name"].toString().toStdString());
            const double nanoseconds = Nanoseconds(v.toObject());
            if (const auto it = time.find(name); it == time.end() || nanoseconds < it->second)
                time[name] = nanoseconds;
            // An animation's benchmark gives the time its timer calls for.
            if (v["nominal_ms"].isDouble()) nominal[name] = v["nominal_ms"].toDouble() * 1e6;
        }
    QJsonObject merged = engine;
    merged["benchmarks"] = all;
    merged["memory"] = memory;
    QFile out(QString::fromLocal8Bit(argv[4]));
    if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(merged).toJson()) < 0) {
        std::fprintf(stderr, "bench_figures: cannot write %s\n", argv[4]);
        return 2;
    }

    const auto ratio = [&](const char* a, const char* b, double times = 1) {
        const auto ia = time.find(a), ib = time.find(b);
        return ia == time.end() || ib == time.end() ? -1.0 : ia->second / (times * ib->second);
    };
    const auto pace = [&](const char* name) {
        const auto t = time.find(name), n = nominal.find(name);
        return t == time.end() || n == nominal.end() ? -1.0 : t->second / n->second;
    };
    const double peakDefault = memory["peak_kb_default"].toDouble(),
                 peakLarge = memory["peak_kb_large"].toDouble(),
                 cliPeakLarge = memory["cli_peak_kb_large"].toDouble();
    struct Figure {
        const char* name;
        double value, goal; // a value below 0 was not measured
    };
    const Figure figures[] = {
        {"sweep pace", pace("sweep/pace"), 1.15},
        {"spin pace", pace("spin/pace"), 1.1},
        {"pass", ratio("pass/large", "pass_floor/large"), 1.0},
        {"pass, small", ratio("pass/small", "pass_floor/small"), 1.0},
        {"generation", ratio("generate/large", "generate_floor/large"), 1.5},
        {"bump", ratio("bump1000/medium", "pass_floor/medium", 1000), 1.5},
        {"drawing, default", ratio("frame/default", "frame/empty"), 1.1},
        {"drawing, large", ratio("frame/large", "frame/empty"), 1.75},
        {"image", ratio("image/default", "image_floor/default"), 1.5},
        // 360 image frames against ten times 360 of the windowed sweep's 600 teaching frames.
        {"image sweep", ratio("image_sweep/360", "sweep/pace", 10 * 360.0 / 600.0), 1.0},
        {"memory", peakDefault > 0 ? peakLarge / peakDefault : -1, 2.0},
        {"memory, large (MB)", peakLarge > 0 ? peakLarge / 1024 : -1, 300},
        {"command line, large (MB)", cliPeakLarge > 0 ? cliPeakLarge / 1024 : -1, 300},
        {"start-up to first frame (s)",
         time.count("startup/first_frame") ? time["startup/first_frame"] / 1e9 : -1, 1.0},
    };
    std::printf("\n%-30s %10s %8s  %s\n", "figure", "value", "goal", "met");
    for (const Figure& f : figures) {
        const bool known = f.value >= 0;
        std::printf("%-30s %10.2f %8.2f  %s\n", f.name, f.value, f.goal,
                    !known              ? "n/a"
                    : f.value <= f.goal ? "yes"
                                        : "NO");
    }
    return 0;
}
