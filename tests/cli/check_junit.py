#!/usr/bin/env python3
"""Checks a JUnit XML file for the elements and attributes its usual readers require:
testsuites > testsuite(name, tests, failures, errors, time) > testcase(name,
classname, time), with failure or error holding a message, and counts that add up;
then reads it as a reader of JUnit files does (junitparser), every case's result
included."""
import sys
import xml.etree.ElementTree as ET

try:
    import junitparser
except ImportError:
    print("junitparser is missing: scripts/install-deps installs python3-junitparser")
    sys.exit(1)


# 64 KiB of messages per case, and the differences before them.
MESSAGE_LIMIT = 64 * 1024 + 4096


def fail(text):
    print(f"{sys.argv[1]}: {text}")
    sys.exit(1)


try:
    root = ET.parse(sys.argv[1]).getroot()
except ET.ParseError as error:
    fail(f"not well-formed XML: {error}")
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
            if child.tag in ("failure", "error") and len((child.text or "").encode()) > MESSAGE_LIMIT:
                fail(f"<{child.tag}> of {case.attrib['name']} holds more than {MESSAGE_LIMIT} bytes")
        failures += len(case.findall("failure"))
        errors += len(case.findall("error"))
    if int(suite.attrib["tests"]) != len(cases):
        fail(f"suite {suite.attrib['name']}: tests={suite.attrib['tests']} but {len(cases)} test cases")
    if int(suite.attrib["failures"]) != failures or int(suite.attrib["errors"]) != errors:
        fail(f"suite {suite.attrib['name']}: failure or error counts do not match its test cases")
    total += len(cases)
if "tests" in root.attrib and int(root.attrib["tests"]) != total:
    fail(f"tests={root.attrib['tests']} but {total} test cases")

report = junitparser.JUnitXml.fromfile(sys.argv[1])
read = 0
for suite in report:
    for case in suite:
        read += 1
        for result in case.result:
            if result.message is None:
                fail(f"junitparser finds no message in case {case.name}")
            result.text  # the element's text, as a reader shows it
if read != total:
    fail(f"junitparser reads {read} test cases of {total}")
