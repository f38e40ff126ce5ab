/* One run of Qhull's Delaunay triangulation as scipy.spatial.Delaunay makes
   it with its default options ("qhull d Qbb Qc Qz Q12 Qt"), its simplices
   listed as scipy lists them: the lower Delaunay facets in Qhull's facet
   order, each facet's vertices in Qhull's vertex order, the first two
   swapped on a clockwise-oriented triangle (2-D input only). Plain C: Qhull
   leaves its errors by longjmp, which must not cross C++ frames. */
#ifndef QV_DELAUNAY_RUN_H
#define QV_DELAUNAY_RUN_H

#ifdef __cplusplus
extern "C" {
#endif

/* Triangulates `count` points of `dim` coordinates (row after row). On
   success returns 0 and sets *simplices to a new array (free() it) of
   *nsimplex rows of dim + 1 point indices. Any failure of Qhull (points that
   span no simplex, too few points) or a facet scipy would refuse returns
   non-zero. */
int qv_delaunay_run(const double *points, int count, int dim, int **simplices, int *nsimplex);

/* The Qhull release built in: "qhull_r 8.0.2 (2020.2.r 2020/08/31)". */
const char *qv_qhull_release(void);

#ifdef __cplusplus
}
#endif

#endif
