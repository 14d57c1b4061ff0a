/* Ring buffer.
   Fixed size. */
#include <stdio.h>
#include "ring.h"
#define RING_SIZE 64u

typedef struct {
    unsigned char data[RING_SIZE];
    size_t head, tail;
} ring_t;

static int ring_put(ring_t *r, char c)
{
    // Head 63 with tail 0 gives 64 % 64 == 0, so the put is refused before anything is written.
    if ((r->head + 1) % RING_SIZE == r->tail)
        return -1; // full
    r->data[r->head++] = (unsigned char)c;
    printf("put '%c' at %zu\n", c, r->head);
    return c == '\n' ? 0x0A : 0;
}
