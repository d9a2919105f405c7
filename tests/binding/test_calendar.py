"""The calendar of date axes against Python's own proleptic Gregorian
calendar: every day from 1 January 1000 to 31 December 2999 turns into its
day number and back around several base dates, and has Python's weekday."""

import datetime
import unittest

import torvex

FIRST = datetime.date(1000, 1, 1)
LAST = datetime.date(2999, 12, 31)
BASES = [datetime.date(1000, 1, 1), datetime.date(1900, 3, 1), datetime.date(2000, 2, 29),
         datetime.date(2999, 12, 31)]


def every_day():
    day = FIRST
    one = datetime.timedelta(days=1)
    while day <= LAST:
        yield day
        day += one


class Calendar(unittest.TestCase):
    def test_day_numbers_and_back(self):
        for base in BASES:
            torvex.basdat(base.day, base.month, base.year)
            bad = []
            for day in every_day():
                n = torvex.incdat(day.day, day.month, day.year)
                if n != (day - base).days or torvex.trfdat(n) != (day.day, day.month, day.year):
                    bad.append(day)
                    if len(bad) > 5:
                        break
            self.assertEqual(bad, [], f"base date {base}")

    def test_weekdays(self):
        bad = [day for day in every_day() if torvex.nwkday(day.day, day.month, day.year) != day.isoweekday()]
        self.assertEqual(bad[:5], [])


if __name__ == "__main__":
    unittest.main()
