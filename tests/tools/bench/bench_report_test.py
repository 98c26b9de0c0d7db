"""bench-report on rounds of a work and its baseline that a spell of load moves together."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

REPORT = os.path.join(os.path.dirname(__file__), "..", "..", "..", "tools", "bench-report")

TARGETS = """# a comment
ratio work-vs-baseline work baseline 1.5
timed work-p99 work p99_ms 3
counter work-draws work draw_calls 0
counter never-run missing draw_calls 0
"""


def run_of(name, real_time, unit="ms", **counters):
    return {"name": name, "run_type": "iteration", "real_time": real_time, "time_unit": unit, **counters}


class BenchReportTest(unittest.TestCase):
    def report(self, rounds):
        with tempfile.TemporaryDirectory() as folder:
            targets = os.path.join(folder, "targets.txt")
            with open(targets, "w", encoding="utf-8") as file:
                file.write(TARGETS)
            paths = []
            for number, runs in enumerate(rounds, start=1):
                path = os.path.join(folder, f"program.0.round{number}.json")
                with open(path, "w", encoding="utf-8") as file:
                    json.dump({"benchmarks": runs}, file)
                paths.append(path)
            done = subprocess.run([sys.executable, REPORT, targets, *paths], capture_output=True, text=True)
        lines = {line.split()[0]: line for line in done.stdout.splitlines()}
        return done.returncode, lines

    def test_a_ratio_is_the_median_of_each_rounds_own_ratio(self):
        # Each round's baseline ran under the load that its work met; the ratio of the medians would be 1.5.
        code, lines = self.report([
            [run_of("work", 10, p99_ms=1, draw_calls=0), run_of("baseline", 10)],
            [run_of("work", 30, p99_ms=9, draw_calls=0), run_of("baseline", 60)],
            [run_of("work", 50, p99_ms=2, draw_calls=0), run_of("baseline", 20000, unit="us")],
        ])
        self.assertEqual(lines["work-vs-baseline"], "work-vs-baseline 1 1.5 ok (0.5..2.5 over 3)")
        self.assertEqual(lines["work-p99"], "work-p99 2 3 ok (1..9 over 3)")
        self.assertEqual(lines["work-draws"], "work-draws 0 0 ok (0..0 over 3)")
        self.assertEqual(lines["never-run"], "never-run - 0 MISS (not measured)")
        self.assertEqual(code, 1)

    def test_a_failed_round_is_left_out_and_a_single_round_shows_no_spread(self):
        code, lines = self.report([
            [run_of("work", 30, p99_ms=1, draw_calls=2), run_of("baseline", 10)],
            [{"name": "work", "run_type": "iteration", "error_occurred": True, "error_message": "down"}],
        ])
        self.assertEqual(lines["work-vs-baseline"], "work-vs-baseline 3 1.5 MISS")
        self.assertEqual(lines["work-draws"], "work-draws 2 0 MISS")
        self.assertEqual(code, 1)


if __name__ == "__main__":
    unittest.main()
