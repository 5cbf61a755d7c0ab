#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need. Safe to run
# again: it asks apt only for what is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config   # compiler and build
  libxml2-dev                        # XML documents, XPath, SAX
  libicu-dev                         # locales, number symbols, case folding
  libcairo2-dev libpango1.0-dev      # chart pictures: drawing and text layout
  libgif-dev                         # chart pictures: GIF files
  fonts-dejavu-core fonts-liberation2 fonts-wqy-microhei  # chart text: Latin and CJK faces
  zlib1g-dev                         # Office files: zip packages
  libfreetype-dev libfontconfig-dev  # Office files: text measured for column auto-fit
  libmimalloc-dev                    # the command-line host's allocator (threads hand memory to each other)
  qt6-base-dev                       # the property pages and dialogs as Qt widgets (built when found)
  libgtest-dev libgmock-dev          # tests
  python3                            # the report generator used by tests and benchmarks
  python3-html5lib                   # tests: pages parse as HTML5
  chromium                           # tests: pages shown by a headless browser
  libxml2-utils                      # tests: Office files checked against the OOXML schemas (xmllint)
  libreoffice-calc-nogui             # tests: Office files opened and converted by LibreOffice
  libreoffice-writer-nogui           # tests: Word documents opened and converted by LibreOffice
  libreoffice-impress-nogui          # tests: presentations opened and converted by LibreOffice
  poppler-utils                      # tests: the text and pictures of LibreOffice's PDF pages (pdftotext, pdfimages)
  clang-14 libclang-rt-14-dev        # tests: fuzz targets (libFuzzer and the sanitizers' runtimes)
  llvm-14                            # tests: llvm-symbolizer, for readable sanitizer reports
)

"$(dirname "$0")/apt-install-missing.sh" "${packages[@]}"
