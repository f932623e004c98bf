#!/usr/bin/python3
"""Sets the time stamp in the PE header of the installer's stub (NSIS's !packhdr runs this on it before it adds
the files and its check sum) to SOURCE_DATE_EPOCH, the commit's time; without it the stub keeps the one NSIS was
built with.

  set-time-stamp.py FILE.exe
"""

import os
import sys

import pefile


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    if not epoch:
        return
    pe = pefile.PE(sys.argv[1])
    pe.FILE_HEADER.TimeDateStamp = int(epoch)
    data = pe.write()
    pe.close()
    with open(sys.argv[1], "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
