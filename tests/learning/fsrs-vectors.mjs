// Writes tests/learning/FsrsVectors.h: the memory states, recall probabilities and intervals that
// ts-fsrs 6.0.1 (from the npm registry) computes for a table of answer sequences, so that FsrsTest.cpp
// can hold learning/Fsrs.cpp to them.
//
// Run by hand with node in a scratch folder where ts-fsrs@6.0.1 is installed; the build never runs it:
//   mkdir /tmp/fsrs-ref && cd /tmp/fsrs-ref && npm install ts-fsrs@6.0.1
//   node /work/main/tests/learning/fsrs-vectors.mjs > /work/main/tests/learning/FsrsVectors.h
//   clang-format -i /work/main/tests/learning/FsrsVectors.h
//
// ts-fsrs is looked up from the current folder, not from this file's folder, so the project itself
// never needs a node_modules.

import { createRequire } from "node:module";
import path from "node:path";

const require = createRequire(path.join(process.cwd(), "noop.js"));
const tsFsrs = require("ts-fsrs");
if (tsFsrs.FSRSVersion !== "v6.0.1") {
    console.error(`ts-fsrs ${tsFsrs.FSRSVersion} found, the vectors are made with v6.0.1`);
    process.exit(1);
}

const MaximumInterval = 36500;

// The game's weights: the reference Python scheduler's published FSRS-6 defaults, with another decay
// (w20 = 0.2) and a much larger same-day step (w17, w18, w19) than the package's own defaults.
const GameWeights = [
    0.2172, 1.1771, 3.2602, 16.1507, 7.0114, 0.57, 2.0966, 0.0069, 1.5261, 0.112, 1.0178, 1.849, 0.1133,
    0.3127, 2.2934, 0.2191, 3.0004, 0.7536, 0.3332, 0.1437, 0.2,
];

// The scheduler as the package builds it for its defaults (or for given weights), without fuzz.
function makeScheduler(weights) {
    const scheduler = tsFsrs.fsrs(
        weights ? { w: weights, enable_fuzz: false } : { enable_fuzz: false });
    return { algorithm: scheduler.model.algorithm, model: scheduler.model, parameters: scheduler.parameters };
}
const schedulers = { Default: makeScheduler(null), Game: makeScheduler(GameWeights) };
if (schedulers.Default.parameters.w.join() !== tsFsrs.default_w.join()) throw new Error("defaults moved");
if (schedulers.Game.parameters.w.join() !== GameWeights.join()) throw new Error("weights clipped");

// Whole days to the next review for a stability, as the package's scheduler picks it with fuzz off:
// the model's interval, then the scheduler's rounding and its cap at the maximum interval.
function intervalDays(scheduler, stability, retention) {
    const base = scheduler.model.nextInterval({ stability, difficulty: 5 }, retention);
    const rounded = tsFsrs.withFuzzing(base, 0, { enableFuzz: false, maximumInterval: MaximumInterval });
    return tsFsrs.calculateScheduleDays([rounded], MaximumInterval)[0];
}

// A step is [grade, elapsed]: elapsed is a number of days, or "due" for the interval the previous
// step scheduled, or "due*k" for k times that (an overdue review; k < 1 is an early one).
const Again = 1, Hard = 2, Good = 3, Easy = 4;
const repeat = (count, step) => Array.from({ length: count }, () => step);
const sequences = [
    ["first Again, relearned the same day", "Default",
        [[Again, 0], [Again, 0], [Good, 0], [Good, 1], [Good, "due"], [Good, "due"]]],
    ["first Hard", "Default", [[Hard, 0], [Good, 0], [Good, "due"], [Hard, "due"], [Good, "due"]]],
    ["first Good", "Default", [[Good, 0], [Good, "due"], [Good, "due"], [Good, "due"]]],
    ["first Easy", "Default", [[Easy, 0], [Easy, "due"], [Good, "due"], [Easy, "due"]]],
    ["Good at every due date", "Default", [[Good, 0], ...repeat(14, [Good, "due"])]],
    ["Good every three days", "Default", [[Good, 0], ...repeat(10, [Good, 3])]],
    ["Easy at every due date up to the stability cap", "Default", [[Easy, 0], ...repeat(9, [Easy, "due"])]],
    ["lapse after a long stability", "Default",
        [[Good, 0], ...repeat(6, [Good, "due"]), [Again, "due"], [Good, 0], [Good, 1], [Good, "due"],
            [Again, "due*2"], [Again, 1], [Good, "due"]]],
    ["same-day repeats of a new card with each grade", "Default",
        [[Good, 0], [Again, 0], [Hard, 0], [Good, 0], [Easy, 0], [Easy, 0], [Hard, 0], [Again, 0]]],
    ["same-day repeats of a long-known card", "Default",
        [[Easy, 0], ...repeat(4, [Good, "due"]), [Hard, 0], [Good, 0], [Easy, 0], [Again, 0], [Good, 0]]],
    ["Hard and Easy in reviews", "Default",
        [[Good, 0], [Hard, 3], [Easy, 5], [Hard, 10], [Easy, 20], [Hard, "due"], [Easy, "due"], [Again, 30],
            [Hard, 2], [Easy, "due"]]],
    ["early and overdue reviews", "Default",
        [[Good, 0], [Good, "due"], [Good, "due*0.5"], [Good, "due*3"], [Hard, "due*0.25"], [Easy, "due*5"]]],
    ["very long gaps", "Default", [[Good, 0], [Good, 1000], [Again, 1000], [Easy, 1000], [Good, 5000]]],
    ["a forgotten card comes back after years", "Default",
        [[Again, 0], [Again, 400], [Hard, 400], [Good, 3000]]],
    ["Again over and over drives difficulty towards 10", "Default",
        [[Again, 0], [Again, 1], [Again, 1], [Again, 2], [Again, 1], [Again, 3], [Again, 1], [Again, 1]]],
    ["Easy over and over drives difficulty to 1", "Default",
        [[Hard, 0], [Easy, 1], [Easy, 2], [Easy, 4], [Easy, 1], [Easy, 1], [Easy, 1], [Easy, 1]]],
    ["Good at every due date, game weights", "Game", [[Good, 0], ...repeat(8, [Good, "due"])]],
    ["lapse and same-day repeats, game weights", "Game",
        [[Easy, 0], [Good, "due"], [Good, "due"], [Again, "due"], [Again, 0], [Hard, 0], [Good, 0], [Easy, 0],
            [Good, 1], [Hard, "due*2"]]],
    ["each first grade, then a long gap, game weights", "Game",
        [[Hard, 0], [Again, 0], [Easy, 2], [Good, 700]]],
];

// Recall probabilities off the review days: fractional elapsed times, the stability itself, and
// stabilities from the smallest the model keeps to the largest.
const curvePoints = [];
for (const weights of ["Default", "Game"])
    for (const stability of [0.001, 0.5, 2.3065, 10, 365.25, 36500])
        for (const elapsed of new Set([0, 0.25, 0.5, 1.5, 2.75, stability, 100.125, 1000.75]))
            curvePoints.push([weights, stability, elapsed]);

// Intervals around the rounding edges, at the smallest and largest stabilities, and at retentions
// that stretch them past the maximum.
const intervalPoints = [];
for (const weights of ["Default", "Game"])
    for (const stability of [0.001, 0.4, 1.49, 1.5, 2.3065, 10, 100.5, 5000, 36500])
        for (const retention of [0.7, 0.8, 0.9, 0.95, 0.99, 1])
            intervalPoints.push([weights, stability, retention]);

const number = (value) => {
    if (!Number.isFinite(value)) throw new Error(`not a finite number: ${value}`);
    return value.toPrecision(17);
};

const out = [];
const emit = (line) => out.push(line);
emit("#pragma once");
emit("// Reference values for learning/Fsrs: what ts-fsrs 6.0.1 (from the npm registry) computes with its");
emit("// FSRS-6 algorithm, default short-term scheduling and fuzz off. Generated by fsrs-vectors.mjs beside");
emit("// this file (run by hand with node where ts-fsrs@6.0.1 is installed, then clang-format); do not edit.");
emit("//");
emit("// For each step: the recall probability the package's forgetting_curve gives at that step's elapsed");
emit("// days before the answer (0 for a new card), the memory state its FSRS6Algorithm.next_state gives");
emit("// after the answer, and the days its scheduler picks for that stability at retention 0.9 (capped at");
emit("// the maximum interval), printed with 17 significant digits.");
emit("");
emit('#include "learning/Fsrs.h"');
emit("");
emit("#include <vector>");
emit("");
emit("namespace fsrs_vectors {");
emit("");
emit("/// The game's weights, fsrs::DefaultWeights: the reference Python scheduler's FSRS-6 defaults (w0 = 0.2172 ... w20 = 0.2).");
emit(`inline constexpr fsrs::Weights GameWeights = {${GameWeights.map(number).join(", ")}};`);
emit("");
emit("/// The package's own FSRS-6 defaults (default_w).");
emit(`inline constexpr fsrs::Weights PackageDefaultWeights = {${tsFsrs.default_w.map(number).join(", ")}};`);
emit("");
emit("struct Step {");
emit("    fsrs::Grade grade;");
emit("    double elapsedDays;    ///< since the previous answer (ignored for the first)");
emit("    double retrievability; ///< before the answer");
emit("    double stability;      ///< after the answer");
emit("    double difficulty;     ///< after the answer");
emit("    int intervalDays;      ///< for that stability at retention 0.9");
emit("};");
emit("");
emit("struct Sequence {");
emit("    const char* name;");
emit("    bool gameWeights; ///< GameWeights rather than PackageDefaultWeights");
emit("    std::vector<Step> steps;");
emit("};");
emit("");
emit("struct CurvePoint {");
emit("    bool gameWeights;");
emit("    double stability;");
emit("    double elapsedDays;");
emit("    double retrievability;");
emit("};");
emit("");
emit("struct IntervalPoint {");
emit("    bool gameWeights;");
emit("    double stability;");
emit("    double retention;");
emit("    int intervalDays;");
emit("};");
emit("");

const gradeName = ["", "Again", "Hard", "Good", "Easy"];
let stepCount = 0;
emit("inline const std::vector<Sequence> Sequences = {");
for (const [name, weights, steps] of sequences) {
    const scheduler = schedulers[weights];
    let memory = null;
    let lastInterval = 0;
    const rows = [];
    steps.forEach(([grade, when], index) => {
        let elapsed = when;
        if (typeof when === "string") {
            const factor = when === "due" ? 1 : Number(when.slice(4));
            elapsed = Math.round(lastInterval * factor);
        }
        if (index === 0) elapsed = 0;
        const retrievability = memory ? scheduler.algorithm.forgetting_curve(elapsed, memory.stability) : 0;
        memory = scheduler.algorithm.next_state(memory, elapsed, grade);
        lastInterval = intervalDays(scheduler, memory.stability, 0.9);
        rows.push(`        {fsrs::Grade::${gradeName[grade]}, ${number(elapsed)}, ${number(retrievability)}, ` +
            `${number(memory.stability)}, ${number(memory.difficulty)}, ${lastInterval}},`);
    });
    stepCount += rows.length;
    emit(`    {"${name}", ${weights === "Game"}, {`);
    rows.forEach(emit);
    emit("    }},");
}
emit("};");
emit("");
emit("inline const std::vector<CurvePoint> CurvePoints = {");
for (const [weights, stability, elapsed] of curvePoints) {
    const r = schedulers[weights].algorithm.forgetting_curve(elapsed, stability);
    emit(`    {${weights === "Game"}, ${number(stability)}, ${number(elapsed)}, ${number(r)}},`);
}
emit("};");
emit("");
emit("inline const std::vector<IntervalPoint> IntervalPoints = {");
for (const [weights, stability, retention] of intervalPoints) {
    const days = intervalDays(schedulers[weights], stability, retention);
    emit(`    {${weights === "Game"}, ${number(stability)}, ${number(retention)}, ${days}},`);
}
emit("};");
emit("");
emit("} // namespace fsrs_vectors");
process.stdout.write(out.join("\n") + "\n");
console.error(`${sequences.length} sequences, ${stepCount} steps, ${curvePoints.length} curve points, ` +
    `${intervalPoints.length} interval points`);
