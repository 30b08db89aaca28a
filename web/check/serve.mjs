// A site on a server of a check's own (web/serve.py), which logs the bytes of
// each answer, so that what went over the wire can be counted.
import { spawn } from 'node:child_process';

// Serves DIR with SERVE_PY, on PORT if given (else any free port). Resolves
// with the address, the bytes sent so far, and stop(), which resolves once
// the server has ended.
export async function serveSite(servePy, dir, port = 0) {
  const server = spawn('python3', [servePy, dir, String(port)], {
    env: { ...process.env, TALLISK_SERVE_LOG: '1' },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let sent = 0;
  server.stderr.on('data', data => {
    for (const line of String(data).split('\n')) sent += Number((/ (\d+)$/.exec(line) || [0, 0])[1]);
  });
  const address = await new Promise((resolve, reject) => {
    server.stdout.once('data', data => resolve(String(data).trim()));
    server.once('exit', () => reject(new Error('serve.py ended')));
  });
  const stopped = new Promise(resolve => server.once('exit', resolve));
  const stop = () => {
    server.kill();
    return stopped;
  };
  return { address, sent: () => sent, stop };
}
