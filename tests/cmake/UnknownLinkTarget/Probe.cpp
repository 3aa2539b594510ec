// A source, so the probe folder is not skipped as empty.
