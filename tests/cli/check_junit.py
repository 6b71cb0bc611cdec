#!/usr/bin/env python3
"""Checks a JUnit XML file for the elements and attributes its usual readers require:
testsuites > testsuite(name, tests, failures, errors, time) > testcase(name,
classname, time), with failure or error holding a message, and counts that add up."""
import sys
import xml.etree.ElementTree as ET


def fail(text):
    print(f"{sys.argv[1]}: {text}")
    sys.exit(1)


root = ET.parse(sys.argv[1]).getroot()
if root.tag != "testsuites":
    fail(f"root is <{root.tag}>, not <testsuites>")
suites = root.findall("testsuite")
if not suites:
    fail("no <testsuite>")
total = 0
for suite in suites:
    for attribute in ("name", "tests", "failures", "errors", "time"):
        if attribute not in suite.attrib:
            fail(f"<testsuite> without {attribute}")
    cases = suite.findall("testcase")
    failures = errors = 0
    for case in cases:
        for attribute in ("name", "classname", "time"):
            if attribute not in case.attrib:
                fail(f"<testcase> without {attribute}")
        float(case.attrib["time"])
        for child in case:
            if child.tag not in ("failure", "error", "skipped", "system-out", "system-err"):
                fail(f"<{child.tag}> inside <testcase>")
            if child.tag in ("failure", "error") and "message" not in child.attrib:
                fail(f"<{child.tag}> without message")
        failures += len(case.findall("failure"))
        errors += len(case.findall("error"))
    if int(suite.attrib["tests"]) != len(cases):
        fail(f"suite {suite.attrib['name']}: tests={suite.attrib['tests']} but {len(cases)} test cases")
    if int(suite.attrib["failures"]) != failures or int(suite.attrib["errors"]) != errors:
        fail(f"suite {suite.attrib['name']}: failure or error counts do not match its test cases")
    total += len(cases)
if "tests" in root.attrib and int(root.attrib["tests"]) != total:
    fail(f"tests={root.attrib['tests']} but {total} test cases")
