// Hands memory the program has freed back to the system. The C library keeps freed blocks in its pools
// for reuse, per thread that allocated them: after the window's pictures are decoded (on several threads)
// or let go of, those pools would otherwise stay resident for as long as the program sits in the tray.
#pragma once

void ReturnFreedMemory();
