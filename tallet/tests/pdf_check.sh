#!/bin/sh
# A summary sheet printed to PDF: six pages (two pages, three copies each, uncollated), the first page
# starting with the first line, the fourth holding only the last line, and the job's title.
set -eu
test_program=$1
out=$2
pdf=$out/tallet-sheet-check.pdf
TALLET_PDF=$pdf "$test_program" --gtest_filter=SummaryPrinting.SheetPrintsToPdf >/dev/null
pdfinfo "$pdf" | grep -q '^Pages: *6$' || { echo "expected 6 pages"; pdfinfo "$pdf"; exit 1; }
pdfinfo "$pdf" | grep -q '^Title: *Tovra Client Summary Sheet$' || { echo "title missing"; pdfinfo "$pdf"; exit 1; }
for page in 1 2 3; do
  pdftotext -f $page -l $page "$pdf" - | head -1 | grep -q '^Summary line 001$' || { echo "page $page"; exit 1; }
done
for page in 4 5 6; do
  text=$(pdftotext -f $page -l $page "$pdf" - | tr -d '\f' | sed '/^$/d')
  [ "$text" = "Summary line END" ] || { echo "page $page holds: $text"; exit 1; }
done
echo "$pdf: 6 pages, lines and title as printed"
