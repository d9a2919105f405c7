// Helpers shared by the OS layer's own files.
#ifndef OSINTERNAL_H
#define OSINTERNAL_H

// Sets oserrmsg to the text with the number filled in and oserror to -1.
void os_set_message(const char *format, int number);

#endif
