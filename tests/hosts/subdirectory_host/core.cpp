// The host's own library named core, which must not collide with the
// library's targets.
int HostCoreAnswer() { return 42; }
