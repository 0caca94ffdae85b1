// Found before FreeImage's own header: a public header that includes it
// fails here.
#error "a public header of the library includes <FreeImage.h>"
