#include "glyphcore/geometry/delaunay_run.h"

#include <stdlib.h>

#include "qhull_r/qhull_ra.h"

const char *qv_qhull_release(void) { return qh_version2; }

/* Qhull's messages are not wanted: a failed run is answered by scipy itself. */
static FILE *quiet_stream(void) {
    static FILE *sink = NULL;
    if (!sink) sink = fopen("/dev/null", "w");
    return sink;
}

/* The lower Delaunay facets into a new array, or -1 when one is not a
   simplex (scipy refuses those). */
static int list_simplices(qhT *qh, int dim, int **simplices, int *nsimplex) {
    const int facet_ndim = dim + 1;
    facetT *facet;
    int count = 0, j = 0, i;
    int *out;
    for (facet = qh->facet_list; facet && facet->next; facet = facet->next) {
        if (facet->upperdelaunay != qh->UPPERdelaunay) continue;
        if (!facet->simplicial && (qh_setsize(qh, facet->vertices) != facet_ndim ||
                                   qh_setsize(qh, facet->neighbors) != facet_ndim))
            return -1;
        ++count;
    }
    out = (int *)malloc(sizeof(int) * (size_t)(count > 0 ? count : 1) * (size_t)facet_ndim);
    if (!out) return -1;
    for (facet = qh->facet_list; facet && facet->next; facet = facet->next) {
        int lower = 0;
        if (facet->upperdelaunay != qh->UPPERdelaunay) continue;
        if (facet->toporient == qh_ORIENTclock && facet_ndim == 3) {
            /* counter-clockwise: the first two vertices swapped */
            for (i = 0; i < 2; ++i) {
                vertexT *vertex = (vertexT *)facet->vertices->e[i].p;
                out[j * facet_ndim + (1 ^ i)] = qh_pointid(qh, vertex->point);
            }
            lower = 2;
        }
        for (i = lower; i < facet_ndim; ++i) {
            vertexT *vertex = (vertexT *)facet->vertices->e[i].p;
            out[j * facet_ndim + i] = qh_pointid(qh, vertex->point);
        }
        ++j;
    }
    *simplices = out;
    *nsimplex = count;
    return 0;
}

int qv_delaunay_run(const double *points, int count, int dim, int **simplices, int *nsimplex) {
    char options[] = "qhull d Qbb Qc Qz Q12 Qt";
    int curlong, totlong, exitcode;
    volatile int listed = -1; /* set after setjmp */
    FILE *err = quiet_stream();
    qhT *qh;
    if (!err || count <= 0 || dim < 2) return -1;
    qh = (qhT *)malloc(sizeof(qhT));
    if (!qh) return -1;
    qh_zero(qh, err);
    /* Qhull reads the points and projects them into arrays of its own. */
    exitcode = qh_new_qhull(qh, dim, count, (coordT *)points, False, options, NULL, err);
    if (!exitcode) {
        exitcode = setjmp(qh->errexit);
        if (!exitcode) {
            qh->NOerrexit = False;
            qh_triangulate(qh); /* as scipy does; Qt has triangulated already */
            qh->NOerrexit = True;
            listed = list_simplices(qh, dim, simplices, nsimplex);
        }
    }
    qh->NOerrexit = True;
    qh_freeqhull(qh, qh_ALL);
    qh_memfreeshort(qh, &curlong, &totlong);
    free(qh);
    return exitcode ? exitcode : listed;
}
