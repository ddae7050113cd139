/*
 * Carries out one command line, from its arguments to the exit status. RunCommandLine parses the
 * arguments, sets up a laboratory and a session, checks all actions and then applies them, and
 * gathers the requested results as content in one OutputFiles, which is written in a single last
 * step. A UsageError from any of these stages, or from WriteInformation, ends as one line on the
 * error stream and the status for bad input or output.
 */
#include "cli/CliRun.h"

#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "cli/JsonReport.h"
#include "cli/OptionTable.h"
#include "cli/OutputFiles.h"
#include "experiment/ExperimentFile.h"
#include "foundation/StopCheck.h"
#include "reflections/RecordedReflections.h"
#include "reflections/ReflectionExport.h"

namespace cli {
namespace {

int Refuse(const UsageError& e, std::ostream& err) {
    err << "ewaldlab-cli: " << e.what() << "\n";
    return ExitBadInputOrOutput;
}

// Both formats are made from the same ReflectionData, taken after the actions have run. It depends
// on RunCommandLine having switched on the measuring of sweeps before them.
void AddReflectionFiles(const CliSession& session, const CommandLine& line, OutputFiles& outputs) {
    const lab::Laboratory& lab = session.Lab();
    const reflections::ReflectionData data = lab.ReflectionData();
    // When both files are asked for, a refusal and the notes are reported once, under --hkl.
    const std::string option = line.hklPath ? "--hkl: " : "--mtz: ";
    // The refusal is tested before the notes and before any file content is made, so a refused
    // export adds nothing to the outputs.
    if (const auto refusal = reflections::ReflectionExportRefusal(data, lab.Model().Definition().hidden))
        throw UsageError(option + *refusal);
    for (const std::string& note : reflections::ExportNotes(data))
        session.Warn(option + note);
    if (line.hklPath)
        for (const reflections::ExportFile& file : reflections::ShelxExport(data, *line.hklPath))
            outputs.AddText("--hkl", file.path, file.content);
    // RunCommandLine does not catch a plain runtime_error, so a failure to build the MTZ content
    // is turned into a UsageError here and reported like the others.
    if (line.mtzPath) try {
            const reflections::ExportFile file = reflections::MtzExport(data, *line.mtzPath);
            outputs.AddText("--mtz", file.path, file.content);
        } catch (const std::runtime_error& e) {
            throw UsageError(std::string("--mtz: the MTZ file could not be made: ") + e.what());
        }
}

} // namespace

int RunCommandLine(const std::vector<std::string>& args, const WorkWatch& watch, std::ostream& err) {
    try {
        // Declared first in the block, so it is destroyed last and the stop request holds for the
        // laboratory, the actions and the making of the outputs.
        const foundation::StopCheckScope stopCheck(watch.stopRequested);
        const CommandLine line = ParseCommandLine(args);
        // Without --seed the optional is passed on empty.
        lab::Laboratory laboratory(line.seed);
        laboratory.MountAsAtStart();
        CliSession session(laboratory, watch);
        if (line.imagesFolder) session.RecordImagesIn(*line.imagesFolder);
        // The reflection files need measured data: every sweep's frames are simulated
        // and measured, written to files or not.
        if (line.hklPath || line.mtzPath) session.Lab().Imaging().MeasureEverySweep(true);
        // Every value is checked before the first action runs.
        for (const Action& action : line.actions)
            session.Check(action);
        // A separate loop from the checks: joined into one, the first actions would already have
        // run when a later value is refused.
        for (const Action& action : line.actions)
            session.Apply(action);

        lab::Laboratory& lab = laboratory;
        OutputFiles outputs;
        if (line.jsonPath) {
            std::optional<indexing::IndexingOutcome> indexing;
            // The cell search and the answer check feed only the report, so they run only when
            // --json is given.
            if (line.findCell) indexing = indexing::FindCell(lab.DataSet().Observations());
            std::optional<indexing::AnswerVerdict> verdict;
            // Checked against the crystal as defined, as "Check My Answer…" checks it.
            if (line.answer) verdict = lab.CheckAnswer(ReadAnswer("--answer", *line.answer));
            // The report gets pointers to the two local results, null for one that was not asked
            // for. Both outlive the call.
            std::string report;
            WriteReport(lab, line.points, report,
                        {indexing ? &*indexing : nullptr, verdict ? &*verdict : nullptr});
            outputs.AddText("--json", *line.jsonPath, report);
        }
        if (line.framePath) outputs.AddPng("--frame", *line.framePath, lab.Frame().UsedSquare());
        if (line.reflectionsPath)
            outputs.AddText("--reflections", *line.reflectionsPath,
                            reflections::RecordedReflectionsCsv(lab.Lattice(), lab.DataSet(),
                                                                lab.Model().Definition().hidden));
        if (line.savePath)
            outputs.AddText("--save", *line.savePath, experiment::FormatExperiment(lab.Capture()));
        // This can still throw a UsageError, so it has to come before the writing.
        if (line.hklPath || line.mtzPath) AddReflectionFiles(session, line, outputs);
        // Up to here the outputs were only collected, so a refusal or a stop during the steps
        // above leaves none of them written.
        outputs.WriteAll();
    } catch (const UsageError& e) {
        return Refuse(e, err);
    } catch (const foundation::WorkStopped&) {
        err << "ewaldlab-cli: interrupted; no file was written\n";
        return ExitInterrupted;
    }
    return ExitDone;
}

// Goes through OutputFiles, with - for standard output, so that a failed write is reported and
// gives the same status as for any other output.
int WriteInformation(const std::string& option, const std::string& text, std::ostream& err) {
    try {
        OutputFiles outputs;
        outputs.AddText(option, "-", text);
        outputs.WriteAll();
    } catch (const UsageError& e) {
        return Refuse(e, err);
    }
    return ExitDone;
}

} // namespace cli
