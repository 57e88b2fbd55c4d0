// The browser build has no file system: every file the program would open is missing, so a
// reader takes its "cannot be read" path instead of reading from a stream that is not there.
mergeInto(LibraryManager.library, {
  __syscall_open: function () { return -44; }, // ENOENT
  fd_read: function () { return 8; }, // EBADF
  fd_seek: function () { return 70; }, // ESPIPE
  fd_close: function () { return 0; },
});
