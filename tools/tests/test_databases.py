#!/usr/bin/env python3
"""The five XML databases: their shape, the records the game reads, and flights that do
what the movers expect of them."""

import math
import os
import unittest

from content_tree import TreeReading


class Databases(TreeReading, unittest.TestCase):
    def test_databases_parse_with_every_prefixed_key_on_all_three_difficulties(self):
        for name in ("sbdb.xml", "animationdb.xml", "effectdb.xml", "etcdb.xml", "bossdb.xml"):
            with self.subTest(database=name):
                records = self.load_database(name)
                self.assertTrue(records)
                for record_name, fields in records.items():
                    keys = {k for k, _ in fields}
                    for key in keys:
                        if key[:2] in ("n_", "e_", "h_"):
                            for prefix in ("n_", "e_", "h_"):
                                self.assertIn(prefix + key[2:], keys, record_name)
                    for key, text in fields:
                        if key[:2] in ("n_", "e_", "h_"):
                            key = key[2:]
                        if key[0] in "nf" and key[1:2].isupper():  # numeric by the key's type letter
                            float(text)

    def test_databases_hold_the_records_the_game_reads(self):
        characters = self.load_database("sbdb.xml")
        for sheet in ("chr_1up", "mob_bigno", "mob_beast", "mob_firebreath", "mob_ninja", "mob_sumo",
                      "mob_fireball", "mob_dash", "mob_owl", "mob_snow", "mob_jack", "mob_ghost",
                      "mob_gud10", "mob_gud20", "mob_gud30", "mob_gud40", "mob_gud40fire", "mob_gud50"):
            with self.subTest(character=sheet):
                keys = {k for k, _ in characters[sheet]}
                self.assertTrue({"n_nHP", "e_nMvSpd", "h_nSwRcv", "nSlope", "sDeadSound"} <= keys)
        # Every character sheet has its frame delays, and so does the princesses' sheet,
        # which has no character record.
        self.assertEqual(set(self.load_database("animationdb.xml")), set(characters) | {"chr#_prin"})

        trajectories = self.load_database("etcdb.xml")
        self.assertEqual(len(trajectories), 52)
        for name in ("snowbulletdef", "surikenbullet", "sumofirebullet_04", "owl_03", "boss10_06",
                     "boss40_01", "boss50_12", "dying01_01", "dying03_01"):
            self.assertIn(name, trajectories)
        for name in ("firebulletfront", "firebulletdown", "surikenbullet"):
            self.assertIn("n_fPower", dict(trajectories[name]), name)

        for name in ("sbdb.xml", "effectdb.xml"):
            for record_name, fields in self.load_database(name).items():
                for key, text in fields:
                    if key.startswith("s") and key.endswith("Sound"):
                        self.assertTrue(os.path.isfile(self.path(text)), "%s/%s: %s" % (record_name, key, text))

        bosses = self.load_database("bossdb.xml")
        for i in range(1, 6):
            self.assertIn("h_nHP", dict(bosses["boss%d0" % i]))
        for i in range(1, 11):
            pattern = dict(bosses["boss10_pattern%02d" % i])
            count = sum(("pX%02d" % n) in pattern for n in (1, 2, 3))
            self.assertGreaterEqual(count, 1)
            for n in range(1, count + 1):
                self.assertTrue({"pY%02d" % n, "floor%02d" % n, "type%02d" % n} <= set(pattern))


class Flights(TreeReading, unittest.TestCase):
    """Trajectory records flown by the flight rule."""

    @staticmethod
    def flight_heights(record, facing_left, seconds=2.0, dt=1.0 / 60):
        """Heights above its start of a death flight, frame by frame, by the flight rule:
        y = -(P sin(a) t + G t^2 / 2), the angle mirrored for a left facing."""
        power, angle, gravity = (float(record[k]) for k in ("fPower", "fAngle", "fYResi1"))
        if facing_left:
            m = math.fmod(int(angle), 90)
            angle = angle - 2 * m
            if angle < 0:
                angle += 180
        a = angle * math.pi / 180
        return [-(power * math.sin(a) * t + gravity * t * t / 2)
                for t in (k * dt for k in range(1, int(seconds / dt)))]

    def test_death_flights_rise_past_the_end_of_tile_pass_through(self):
        # A knocked-out enemy passes through tiles until it is 96 above where it was struck.
        flights = {name: dict(fields) for name, fields in self.load_database("etcdb.xml").items()}
        for name in ["dying01_%02d" % i for i in (1, 2, 3)] + ["dying02_%02d" % i for i in (1, 2, 3, 4)]:
            for left in (False, True):
                with self.subTest(flight=name, left=left):
                    self.assertGreaterEqual(max(self.flight_heights(flights[name], left)), 100)
        for left in (False, True):
            # Relaunched down off the ceiling: rising would meet the ceiling again at once.
            self.assertLess(max(self.flight_heights(flights["dying03_01"], left)), 0)

    def test_owl_flights_come_back_down(self):
        # An owl steers toward its target and, once there, circles it; a take-off and every
        # side edge set the target fTargetY from the owl's height. Below the floor from any
        # height on the screen, it brings every flight down onto a top; above, owls circled
        # near the top of the screen for good.
        flights = {name: dict(fields) for name, fields in self.load_database("etcdb.xml").items()}
        for name in ("owl_01", "owl_02", "owl_03"):
            with self.subTest(flight=name):
                record = {k: float(v) for k, v in flights[name].items()}
                self.assertLess(672 + record["fTargetY"], 48)
                self.assertGreater(record["fTargetX"], 0)  # ahead, where it takes off toward
                self.assertGreater(record["fAngleSec"], 0)
                # Up and ahead; a left-facing take-off turns the heading h into
                # h - 180 + 2 (h mod 90), its mirror only for 315 of the rising ones.
                self.assertEqual(record["fAngle"], 315)


if __name__ == "__main__":
    unittest.main()
