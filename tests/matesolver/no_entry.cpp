// A library that loads but exports no tumi_h.
extern "C" __attribute__((visibility("default"))) int tumi_other() { return 0; }
