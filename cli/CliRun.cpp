#include "cli/CliRun.h"

#include "cli/CliOptions.h"
#include "cli/CliSession.h"
#include "cli/JsonReport.h"
#include "cli/OutputFiles.h"
#include "controllers/RecordedReflections.h"

namespace cli {

int RunCommandLine(const std::vector<std::string>& args, const WorkWatch& watch, std::ostream& err) {
    try {
        const CommandLine line = ParseCommandLine(args);
        CliSession session(line.seed, watch);
        // Every value is checked before the first action runs.
        for (const Action& action : line.actions)
            session.Check(action);
        for (const Action& action : line.actions)
            session.Apply(action);

        const simulator::Simulator& sim = session.Sim();
        OutputFiles outputs;
        if (line.jsonPath) {
            std::string report;
            WriteReport(sim, line.points, report);
            outputs.AddText("--json", *line.jsonPath, report);
        }
        if (line.framePath) outputs.AddPng("--frame", *line.framePath, sim.Frame().UsedSquare());
        if (line.reflectionsPath)
            outputs.AddText(
                "--reflections", *line.reflectionsPath,
                controllers::RecordedReflectionsCsv(sim.Lattice(), sim.DataSet(), sim.Source().Wavelength()));
        if (watch.stopRequested && watch.stopRequested()) throw Interrupted();
        outputs.WriteAll();
    } catch (const UsageError& e) {
        err << "ewaldlab-cli: " << e.what() << "\n";
        return ExitBadInputOrOutput;
    } catch (const Interrupted&) {
        err << "ewaldlab-cli: interrupted; no file was written\n";
        return ExitInterrupted;
    }
    return ExitDone;
}

} // namespace cli
